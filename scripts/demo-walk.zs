# The headless demo: start-up against the local service, sign-in of the demo member Maya Okafor
# with a code sent by e-mail (read from the service's outbox), the home menu with her member card,
# its maps, the profile and calls tabs, the birthday reward and the My Card tab. Screenshots go into
# the folder given with --output.
wait-active ProgressBar 10
screenshot 01-starting.png
wait-active EmailField 30
wait-inactive LoadingPanel 10
advance 1
screenshot 02-sign-in.png
tap EmailField
type "maya.okafor@mail"
screenshot 03-email-rule.png
type ".example"
wait-inactive ValidationMessage 2
tap SubmitEmailButton
wait-active DestinationsPanel 20
wait-inactive LoadingPanel 20
frames 2
screenshot 04-destinations.png
tap EmailDestinationButton
wait-active CodePanel 20
wait-inactive LoadingPanel 20
screenshot 05-code-sent.png
tap CodeField
type-outbox-code maya.okafor@mail.example 20
screenshot 06-code.png
key Return
wait-active LoggedInHomeMenu 20
wait-inactive LoginCanvas 20
advance 1
screenshot 07-home.png
tap MapButton
wait-active MapViewPanel 5
wait 1.5
screenshot 08-maps.png
tap CloseMapButton
tap ProfileTabButton
advance 0.5
screenshot 09-profile.png
tap Overlay/ProfileTabView/CloseButton
advance 0.5
tap CallsTabButton
advance 0.5
screenshot 10-calls.png
tap Overlay/CallsTabView/CloseButton
advance 0.5
tap ProfileTabButton
advance 0.5
tap BirthdayRewardButton
wait-active BirthdayEntryPanel 10
advance 1.5
screenshot 11-birthday-entry.png
tap MonthField
type 2
tap DayField
type 29
tap YearField
type 2000
tap BirthdaySubmitButton
advance 1
screenshot 12-birthday-orbits.png
advance 6
screenshot 13-birthday-days.png
tap MyCardTabButton
advance 0.5
screenshot 14-my-card-tab.png
dump ui-tree.json
