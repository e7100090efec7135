#pragma once

namespace Zorva {

class SceneManager;

// "Login": the sign-in screens, loaded over the main scene when nobody is signed in. Objects named
// for automation: EmailField, SubmitEmailButton, ValidationMessage, AlertMessage,
// AlreadyHaveCodeButton, DestinationsPanel with EmailDestinationButton and PhoneDestinationButton1…,
// SendDestinationMessage, ChangeAccountButton, CodePanel with CodeField, SubmitCodeButton and
// CodeMessage, LoadingPanel, VersionInfo.
void RegisterLoginScene(SceneManager& scenes);

constexpr const char* LoginSceneName = "Login";

} // namespace Zorva
