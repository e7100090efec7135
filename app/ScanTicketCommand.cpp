/*
 * Checks the line's words, builds the JSON body and leaves the sending, the waiting and the
 * failure log to PostToLocalService. The handler keeps a copy of the origin, which must end with a
 * slash because the path is appended directly.
 */
#include "app/ScanTicketCommand.h"

#include "app/LocalServicePost.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ScriptCommands.h"
#include "platform/json/JsonValue.h"

namespace Zorva {

void RegisterScanTicketCommand(Runtime& runtime, const std::string& serviceOrigin) {
    runtime.Commands().Register(
        "scan-ticket", "scan-ticket BARCODE [VENUE]", [&runtime, serviceOrigin](const ScriptLine& l) {
            if (l.Words.size() < 2 || l.Words.size() > 3 || l.Words[1].empty())
                return ScriptResult::Fail("usage");
            if (serviceOrigin.empty())
                return ScriptResult::Fail("no local service configured");
            JsonValue body = JsonValue::MakeObject();
            body.Set("Barcode", JsonValue(l.Words[1]));
            // Without a third word the key is left out, not sent empty.
            if (l.Words.size() == 3)
                body.Set("Venue", JsonValue(l.Words[2]));
            return PostToLocalService(runtime, serviceOrigin + "admin/scan", body.ToString(), "scan-ticket",
                                      "the local service did not scan the ticket");
        });
}

} // namespace Zorva
