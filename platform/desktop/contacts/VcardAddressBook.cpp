/*
 * Serves contacts from a folder of vCard files. ReadAllContacts only queues a request; Poll takes
 * the whole queue, reads the folder once and gives the requests whose owner still lives the same
 * status and shared list. A card file that is too large is logged and skipped, while a folder that
 * cannot be listed turns the answer into Denied with no contacts.
 */
#include "platform/desktop/contacts/VcardAddressBook.h"

#include "platform/base/Log.h"
#include "platform/base/SafeCall.h"
#include "platform/base/TextCase.h"
#include "platform/desktop/contacts/VcardReader.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Zorva {

namespace {

// Lowercased first, so "A.VCF" counts as well.
bool IsCardFile(const std::filesystem::path& path) {
    std::string extension = ToLowerInvariant(path.extension().string());
    return extension == ".vcf" || extension == ".vcard";
}

} // namespace

VcardAddressBook::VcardAddressBook(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path VcardAddressBook::DefaultFolder() {
    // An empty XDG_DATA_HOME counts as unset. Set to /data, it gives /data/zorva/contacts.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "zorva" / "contacts";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "zorva" / "contacts";
}

AddressBookAuthorization VcardAddressBook::AuthorizationStatus() const {
    std::error_code error;
    if (!std::filesystem::is_directory(_folder, error))
        return AddressBookAuthorization::Denied;
    // Being a directory is not enough: opening it shows whether this process may list it. A
    // missing folder is Denied too.
    std::filesystem::directory_iterator it(_folder, error);
    return error ? AddressBookAuthorization::Denied : AddressBookAuthorization::Authorized;
}

void VcardAddressBook::ReadAllContacts(Done done, LifeTokenPtr owner) {
    // Noted before the move empties owner. It tells a request made without an owner, which is
    // always answered, from one whose owner is gone.
    bool hasOwner = owner != nullptr;
    _waiting.push_back({std::move(done), std::move(owner), hasOwner});
}

AddressBookContacts VcardAddressBook::ReadFolder() const {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(_folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && IsCardFile(it->path()))
            files.push_back(it->path());
    }
    if (error) {
        Log::Warning("Address book: the contacts folder cannot be read: " + error.message());
        // Null means failure; a folder without cards gives an empty list instead.
        return nullptr;
    }
    // Directory order is unspecified, so sorting keeps the order of contacts, and which files the
    // limit cuts off, the same from read to read.
    std::sort(files.begin(), files.end());
    if (files.size() > MaxFiles) {
        Log::Warning("Address book: only the first " + std::to_string(MaxFiles) + " of " +
                     std::to_string(files.size()) + " card files are read");
        files.resize(MaxFiles);
    }
    auto contacts = std::make_shared<std::vector<AddressBookContact>>();
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        std::uintmax_t size = std::filesystem::file_size(file, error);
        if (error || size > MaxFileBytes) {
            Log::Warning("Address book: skipped " + name +
                         (error ? ": it cannot be read" : ": it is too large"));
            error.clear();
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            Log::Warning("Address book: skipped " + name + ": it cannot be read");
            continue;
        }
        VcardReader::Result read = VcardReader::Read(text);
        for (const std::string& why : read.Skipped)
            Log::Warning("Address book: skipped " + why + " of " + name);
        contacts->insert(contacts->end(), std::make_move_iterator(read.Contacts.begin()),
                         std::make_move_iterator(read.Contacts.end()));
    }
    return contacts;
}

void VcardAddressBook::Poll() {
    if (_waiting.empty())
        return;
    std::vector<Waiting> waiting;
    // Swapped out first, because a callback may call ReadAllContacts; that request waits for the
    // next Poll and leaves this loop undisturbed.
    waiting.swap(_waiting);
    AddressBookAuthorization status = AuthorizationStatus();
    AddressBookContacts contacts = status == AddressBookAuthorization::Authorized ? ReadFolder() : nullptr;
    // The folder can pass the check and still fail while being listed, so Authorized is never
    // reported with a null list.
    if (status == AddressBookAuthorization::Authorized && !contacts)
        status = AddressBookAuthorization::Denied;
    for (Waiting& w : waiting) {
        // Checked just before each call, since an earlier callback may have ended this owner's
        // life.
        if (w.HasOwner && (!w.Owner || !w.Owner->Alive))
            continue;
        if (w.Callback)
            SafeCall("Address book callback", [&] { w.Callback(status, contacts); });
    }
}

} // namespace Zorva
