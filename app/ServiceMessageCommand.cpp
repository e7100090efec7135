/*
 * Registers a script command that turns its words into a JSON message and posts it to the local
 * service, with the outcome left to the shared posting helper.
 */
#include "app/ServiceMessageCommand.h"

#include "app/LocalServicePost.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ScriptCommands.h"
#include "platform/json/JsonValue.h"

namespace Zorva {

void RegisterServiceMessageCommand(Runtime& runtime, const std::string& serviceOrigin) {
    runtime.Commands().Register(
        "service-message", "service-message EMAIL TITLE [TEXT] [LINK]",
        [&runtime, serviceOrigin](const ScriptLine& l) {
            // The command's own name counts as a word, so EMAIL and TITLE make 3 and all four
            // arguments 5.
            if (l.Words.size() < 3 || l.Words.size() > 5)
                return ScriptResult::Fail("usage");
            if (serviceOrigin.empty())
                return ScriptResult::Fail("no local service configured");
            JsonValue body = JsonValue::MakeObject();
            body.Set("Email", JsonValue(l.Words[1]));
            body.Set("MessageTitle", JsonValue(l.Words[2]));
            // The text member is sent even when no text was given, then as an empty string.
            body.Set("MessageText", JsonValue(l.Words.size() >= 4 ? l.Words[3] : std::string()));
            // A link can only follow a text. With four words or fewer, both button members are
            // left out.
            if (l.Words.size() == 5) {
                body.Set("ButtonLink", JsonValue(l.Words[4]));
                body.Set("ButtonLinkTitle", JsonValue(std::string("Open")));
            }
            return PostToLocalService(runtime, serviceOrigin + "admin/messages", body.ToString(),
                                      "service-message: the service did not take the message",
                                      "the local service did not post the message");
        });
}

} // namespace Zorva
