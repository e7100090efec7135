#pragma once

#include "platform/services/IAddressBook.h"

#include <filesystem>
#include <vector>

namespace Zorva {

// The desktop's address book: the vCard files (".vcf", ".vcard") of one folder, read when asked. A
// folder that is missing or cannot be read is access denied. Answers are handed over by Poll, on the
// main thread, the frame after they were asked for. Malformed cards are skipped with a log line that
// names the file and the card's number, never its content.
class VcardAddressBook final : public IAddressBook {
public:
    // At most this many files are read, each up to this size; the rest is left out with a log line.
    static constexpr std::size_t MaxFiles = 500;
    static constexpr std::uintmax_t MaxFileBytes = 4 * 1024 * 1024;

    explicit VcardAddressBook(std::filesystem::path folder);

    // "<XDG_DATA_HOME or ~/.local/share>/zorva/contacts".
    static std::filesystem::path DefaultFolder();

    AddressBookAuthorization AuthorizationStatus() const override;
    void ReadAllContacts(Done done, LifeTokenPtr owner = nullptr) override;

    void Poll();

private:
    struct Waiting {
        Done Callback;
        LifeTokenPtr Owner;
        bool HasOwner = false;
    };

    AddressBookContacts ReadFolder() const;

    std::filesystem::path _folder;
    std::vector<Waiting> _waiting;
};

} // namespace Zorva
