#pragma once

#include "platform/services/IAddressBook.h"

#include <vector>

namespace Zorva {

// The address book for tests: it answers with the status and contacts the test sets, in the frame
// after it was asked (Poll), and counts the reads.
class RecordingAddressBook final : public IAddressBook {
public:
    AddressBookAuthorization AuthorizationStatus() const override { return Status; }
    void ReadAllContacts(Done done, LifeTokenPtr owner = nullptr) override {
        ++Reads;
        bool hasOwner = owner != nullptr;
        _waiting.push_back({std::move(done), std::move(owner), hasOwner});
    }

    void Poll() {
        std::vector<Waiting> waiting;
        waiting.swap(_waiting);
        for (Waiting& w : waiting) {
            if (w.HasOwner && (!w.Owner || !w.Owner->Alive))
                continue;
            bool refused =
                Status == AddressBookAuthorization::Denied || Status == AddressBookAuthorization::Restricted;
            if (w.Callback)
                w.Callback(Status,
                           refused ? nullptr : std::make_shared<std::vector<AddressBookContact>>(Contacts));
        }
    }

    AddressBookAuthorization Status = AddressBookAuthorization::Authorized;
    std::vector<AddressBookContact> Contacts;
    int Reads = 0;

private:
    struct Waiting {
        Done Callback;
        LifeTokenPtr Owner;
        bool HasOwner = false;
    };
    std::vector<Waiting> _waiting;
};

} // namespace Zorva
