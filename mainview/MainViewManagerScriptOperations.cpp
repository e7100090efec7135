// The cloud operation helper of the main view controller: the steps every operation shares.
#include "mainview/MainViewManagerScript.h"
#include "platform/json/ParameterDictionary.h"

namespace Zorva {

// Decides how a cloud operation proceeds and starts it if it can. Offline, the operation's rule
// comes first, so fill does not run unless the rule is Call. Then fill must accept the stored data
// before start builds the routine that is launched here. The returned step tells the caller what
// is left to do.
MainViewManagerScript::OperationStep MainViewManagerScript::BeginOperation(const CloudOperation& operation,
                                                                           const FillParameters& fill,
                                                                           const StartCall& start) {
    if (!ApplicationManagerScript::NetworkIsOnline) {
        switch (operation.Offline) {
        case OfflineRule::Call:
            break;
        case OfflineRule::ServeStored:
            return OperationStep::ServeStored;
        case OfflineRule::HandNewRecord:
            return OperationStep::HandNewRecord;
        case OfflineRule::DoNothing:
            return OperationStep::Stop;
        }
    }
    auto* manager = ApplicationManagerScript::Instance();
    ParameterDictionary parameters;
    // A missing manager and a refusing fill are treated alike; an operation without a fill goes
    // out with empty parameters.
    if (!manager || (fill && !fill(parameters)))
        return operation.Unmet == UnmetRule::NullAnswer ? OperationStep::AnswerNull : OperationStep::Stop;
    StartRoutine(start(*manager, GetPreference<std::string>(operation.UrlPreference, ""), parameters));
    return OperationStep::Called;
}

std::shared_ptr<AccountEntity> MainViewManagerScript::StoredAccount() const {
    return GetPreference<std::shared_ptr<AccountEntity>>("Account", nullptr);
}

} // namespace Zorva
