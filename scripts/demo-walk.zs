# The headless demo: start-up against the local service, sign-in of the demo member Maya Okafor
# with a code sent by e-mail (read from the service's outbox), the home menu, its maps, the
# profile tab, the app drawer and the game, the inbox with a message posted at the service, and the
# member publication. Screenshots go into the folder given with --output.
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
screenshot 09-tab.png
# The app drawer: the mini-apps a member sees; the block game from its icon and back home.
tap ProfileTabButton
advance 0.5
tap AppDrawerButton
advance 1
screenshot 10-drawer.png
tap RarorAzeDirur
wait-active Game 10
wait 1.5
screenshot 11-game.png
tap CloseMiniAppButton
wait-active LoggedInHomeMenu 10
wait 1
# The inbox: a message posted at the service arrives with a pull of the list; one opened.
service-message maya.okafor@mail.example "Late opening tonight" "<p>The galleries stay open until 9 pm tonight, and the Quarry Cafe too.</p>"
tap MessagesTabButton
wait 1
drag InboxList 0 -500 0.5
wait 2
screenshot 12-inbox.png
tap Overlay/MessagesTabView/Content/InboxList/Content/Row2/Card
wait-active MessageViewer 5
wait 1.5
screenshot 13-message.png
tap MessageCloseButton
wait 1
tap MessagesTabButton
wait 1
# The member publication.
tap AppDrawerButton
advance 1
tap Pelnor
wait-active Issue 10
wait 2
screenshot 14-publication.png
tap PelnorBackButton
wait-active LoggedInHomeMenu 10
dump ui-tree.json
