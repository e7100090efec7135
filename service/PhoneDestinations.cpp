/*
 * Turns an account's phones into the partly hidden destinations shown at sign-in, and matches what
 * comes back to one of those phones. Reveal and Find both take the number of digits from
 * RevealedLength, so they agree on it as long as they get the same phone list. Find strips the
 * destination to bare digits but compares with PhoneRecord::Digits as stored, so that field must
 * hold digits only.
 */
#include "service/PhoneDestinations.h"

#include <algorithm>

namespace Zorva::Service {

namespace {

std::string_view LastDigits(std::string_view digits, std::size_t count) {
    return digits.substr(digits.size() - std::min(count, digits.size()));
}

// Starts from four digits and grows while another text-capable number still ends the same:
// 5550100147 beside 5550200147 needs six, since both end in 00147. The length never passes the
// number's own, and records with the same digits are skipped because no length could tell them
// apart.
std::size_t RevealedLength(const std::vector<PhoneRecord>& phones, const PhoneRecord& phone) {
    std::size_t length = std::min(PhoneDestinations::RevealedDigits, phone.Digits.size());
    for (const PhoneRecord& other : phones) {
        if (!other.AcceptsTexts || other.Digits == phone.Digits) {
            continue;
        }
        while (length < phone.Digits.size() &&
               LastDigits(other.Digits, length) == LastDigits(phone.Digits, length)) {
            ++length;
        }
    }
    return length;
}

} // namespace

std::string PhoneDestinations::Digits(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        }
    }
    return digits;
}

std::vector<PhoneRecord> PhoneDestinations::OfAccountHolder(const AccountRecord& account) {
    for (const ContactRecord& contact : account.Contacts) {
        if (contact.ContactId == account.ContactId) {
            return contact.Phones;
        }
    }
    return {};
}

std::vector<RevealedPhone> PhoneDestinations::Reveal(const std::vector<PhoneRecord>& phones) {
    std::vector<RevealedPhone> out;
    // Views into `phones`, which does not change here; of a repeated number the first record is
    // listed.
    std::vector<std::string_view> listed;
    for (const PhoneRecord& phone : phones) {
        if (!phone.AcceptsTexts || phone.Digits.empty() ||
            std::find(listed.begin(), listed.end(), phone.Digits) != listed.end()) {
            continue;
        }
        listed.push_back(phone.Digits);
        RevealedPhone revealed;
        revealed.PhoneId = phone.PhoneId;
        revealed.PhoneType = phone.PhoneType;
        revealed.LastDigits = std::string(LastDigits(phone.Digits, RevealedLength(phones, phone)));
        revealed.Shown = "(###) ###-" + revealed.LastDigits;
        out.push_back(std::move(revealed));
    }
    return out;
}

PhoneDestinations::Match PhoneDestinations::Find(const std::vector<PhoneRecord>& phones,
                                                 std::string_view destination, const PhoneRecord** found) {
    const std::string digits = Digits(destination);
    if (digits.size() < RevealedDigits) {
        return Match::NotOnAccount;
    }
    // The first match in list order wins, and `found` points into `phones`, so the caller must
    // keep that vector alive.
    for (const PhoneRecord& phone : phones) {
        if (!phone.AcceptsTexts || phone.Digits.empty()) {
            continue;
        }
        // The revealed digits or more of them, up to the whole number with a country code before it.
        const bool named = digits.ends_with(phone.Digits) ||
                           (phone.Digits.ends_with(digits) && digits.size() >= RevealedLength(phones, phone));
        if (named) {
            if (found) {
                *found = &phone;
            }
            return Match::Found;
        }
    }
    // Here the whole number is required: the last four digits of a longer number that takes no
    // texts do not name it.
    for (const PhoneRecord& phone : phones) {
        if (digits.ends_with(phone.Digits)) {
            return Match::NotTextCapable;
        }
    }
    return Match::NotOnAccount;
}

} // namespace Zorva::Service
