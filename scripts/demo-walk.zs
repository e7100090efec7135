# The headless demo: start-up against the local service, sign-in of the demo member Maya Okafor
# with a code sent by e-mail (read from the service's outbox), the home menu with her member card,
# its maps, the profile tab and a problem report sent from it, My Tickets (today's tickets, the
# available ones, getting one, the barcode pages), the app drawer and the game, the inbox with a
# message posted at the service, the member publication, then the calls tab, the birthday reward and
# the My Card tab. Screenshots go into the folder given with --output.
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
# A problem report from the profile tab's button (Shift+Alt+B opens the same form anywhere).
tap UserReportButton
wait-active UserReportForm 10
tap CategoryDropdown
frames 2
tap Option1
tap SummaryInput
type "The second floor map stays grey"
tap DescriptionInput
type "Floors 1 and 3 show"
frames 2
screenshot 10-report-form.png
tap SubmitButton
wait-log "User report sent:" 20
wait-inactive SubmittingPopup 5
frames 2
screenshot 11-report-sent.png
tap ProfileTabButton
advance 0.5
tap MyTicketsButton
wait-active MyTicketsCanvas/Sections/TodaySection/TodayList 20
wait-inactive TicketsLoadingPanel 10
advance 1
screenshot 14-my-tickets-today.png
tap MyTicketsCanvas/SwitchBand/TodayAvailableSwitch/OnLabel
wait-active MyTicketsCanvas/Sections/AvailableSection/AvailableList 10
advance 1
screenshot 15-my-tickets-available.png
tap MyTicketsCanvas/Sections/AvailableSection/AvailableList/Content/Row1/Card/GetTicketButton
wait-log "IssueAccountTickets" 10
wait-inactive TicketsLoadingPanel 20
advance 1
screenshot 16-ticket-got.png
tap MyTicketsCanvas/SwitchBand/TodayAvailableSwitch/OffLabel
advance 1
screenshot 17-my-tickets-today-again.png
tap MyTicketsCanvas/Sections/TodaySection/TodayList/Content/Row3/Card
wait-active MyTicketsCanvas/ScanTicketsView 5
advance 1
screenshot 18-barcode-page.png
tap MyTicketsCanvas/ScanTicketsView/Body/Navigation/NextButton
advance 1
screenshot 19-next-barcode-page.png
# Back to the home menu: the barcode pages, then My Tickets.
back
advance 0.5
back
wait-inactive MyTicketsCanvas 10
advance 1
# The app drawer: the mini-apps a member sees; the block game from its icon and back home.
tap AppDrawerButton
advance 1
screenshot 20-drawer.png
tap RarorAzeDirur
wait-active Game 10
wait 1.5
screenshot 21-game.png
tap CloseMiniAppButton
wait-active LoggedInHomeMenu 10
wait 1
# The inbox: a message posted at the service arrives with a pull of the list; one opened.
service-message maya.okafor@mail.example "Late opening tonight" "<p>The galleries stay open until 9 pm tonight, and the Quarry Cafe too.</p>"
tap MessagesTabButton
wait 1
drag InboxList 0 -500 0.5
wait 2
screenshot 22-inbox.png
tap Overlay/MessagesTabView/Content/InboxList/Content/Row2/Card
wait-active MessageViewer 5
wait 1.5
screenshot 23-message.png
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
screenshot 24-publication.png
tap PelnorBackButton
wait-active LoggedInHomeMenu 10
advance 1
advance 0.5
tap CallsTabButton
advance 0.5
screenshot 25-calls.png
tap Overlay/CallsTabView/CloseButton
advance 0.5
tap ProfileTabButton
advance 0.5
tap BirthdayRewardButton
wait-active BirthdayEntryPanel 10
advance 1.5
screenshot 26-birthday-entry.png
tap MonthField
type 2
tap DayField
type 29
tap YearField
type 2000
tap BirthdaySubmitButton
advance 1
screenshot 27-birthday-orbits.png
advance 6
screenshot 28-birthday-days.png
tap MyCardTabButton
advance 0.5
screenshot 29-my-card-tab.png
dump ui-tree.json
