/*
 * Reads and writes preference text for the typed templates in the header, sealing the sensitive
 * entries on the way in and opening them on the way out. ReadText and WriteText are the path the
 * templates use, so both must agree on IsSealedKey. The object also remembers which keys it wrote,
 * for GetAllPreferences, and which it has warned about, so that a bad entry does not fill the log.
 */
#include "core/LocalDataAccessScript.h"

#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/json/JsonTraits.h"
#include "platform/json/JsonValue.h"
#include "platform/services/IKeyStore.h"
#include "platform/services/IKeyValueStore.h"

#include <algorithm>
#include <array>

namespace Zorva {

// The match is exact, including case: "accesstoken" would be stored as plain text.
bool LocalDataAccessScript::IsSealedKey(std::string_view key) {
    static constexpr std::array<std::string_view, 5> sealed = {
        "AccessToken", "AzureServiceKey", "AzureInstituteToken", "TempAccountCode", "Account"};
    return std::find(sealed.begin(), sealed.end(), key) != sealed.end();
}

IKeyValueStore& LocalDataAccessScript::Store() const {
    return GetRuntime().Services().Get<IKeyValueStore>();
}

IKeyStore& LocalDataAccessScript::Keys() const {
    return GetRuntime().Services().Get<IKeyStore>();
}

std::optional<std::string> LocalDataAccessScript::ReadText(std::string_view key) const {
    std::optional<std::string> text = Store().Get(key);
    if (!text || !IsSealedKey(key))
        return text;
    std::optional<std::string> opened = Keys().Open(*text);
    // emplace reports true just for a key not yet in _reported, so repeated reads of a bad entry
    // log one warning until the key is written again.
    if (!opened && _reported.emplace(std::string(key)).second)
        Log::Warning("Preference \"" + std::string(key) + "\" could not be decrypted and reads as absent");
    return opened;
}

void LocalDataAccessScript::WriteText(std::string_view key, std::string_view text) {
    IKeyValueStore& store = Store();
    if (IsSealedKey(key)) {
        std::string sealed = Keys().Seal(text);
        if (sealed.empty()) {
            // Never in the clear: the entry is dropped instead.
            Log::Error("Preference \"" + std::string(key) + "\" not written: it could not be encrypted");
            store.Delete(key);
            return;
        }
        store.Set(key, sealed);
    } else {
        store.Set(key, text);
    }
    // A new value gets a fresh chance to be reported if it cannot be read.
    _reported.erase(std::string(key));
    // The order list points at the strings inside the set, so keys must not be erased from the set
    // while the list refers to them.
    if (!_preferenceKeys.contains(key))
        _preferenceKeyOrder.push_back(&*_preferenceKeys.emplace(key).first);
}

void LocalDataAccessScript::DeletePreference(std::string_view key) {
    // The key stays in the written-keys list; GetAllPreferences finds no stored text and skips it,
    // and a later write brings it back at its old position.
    Store().Delete(key);
}

std::string LocalDataAccessScript::GetAllPreferences() const {
    JsonValue all = JsonValue::MakeObject();
    IKeyValueStore& store = Store();
    for (const std::string* key : _preferenceKeyOrder) {
        if (IsSealedKey(*key))
            continue;
        if (auto text = store.Get(*key))
            all.Set(*key, JsonValue(*text));
    }
    return all.ToString();
}

bool LocalDataAccessScript::ReadInteger(std::string_view text, int64_t& out) {
    return JsonDetail::ParseIntegerText(text, out);
}

void LocalDataAccessScript::ReportUndecodable(std::string_view key, std::string_view expected) const {
    if (_reported.emplace(std::string(key)).second)
        Log::Warning("Preference \"" + std::string(key) + "\" does not read as " + std::string(expected) +
                     "; the default is used");
}

} // namespace Zorva
