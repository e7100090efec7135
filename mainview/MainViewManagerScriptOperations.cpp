// The cloud operation helper of the main view controller: the steps every operation shares.
#include "mainview/MainViewManagerScript.h"

namespace Zorva {

MainViewManagerScript::OperationStep MainViewManagerScript::PrepareOperation(const CloudOperation& operation,
                                                                             const FillParameters& fill,
                                                                             ParameterDictionary& parameters,
                                                                             std::string& url) const {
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
    if (!ApplicationManagerScript::Instance() || (fill && !fill(parameters)))
        return operation.Unmet == UnmetRule::NullAnswer ? OperationStep::AnswerNull : OperationStep::Stop;
    url = GetPreference<std::string>(operation.UrlPreference, "");
    return OperationStep::Call;
}

std::shared_ptr<AccountEntity> MainViewManagerScript::StoredAccount() const {
    return GetPreference<std::shared_ptr<AccountEntity>>("Account", nullptr);
}

} // namespace Zorva
