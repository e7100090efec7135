# The tickets walk: the demo member Maya Okafor signs in, opens My Tickets, looks at the free show
# times of the planetarium pass (four times on 5 June fold into one row), reserves today's 2 PM show,
# shares a ticket with a friend from the demo address book (config/demo-contacts) and opens the
# history from the profile tab. Run against the local service with both clocks on the same day, so
# the dates below are the demo's (scripts/demo --headless runs it so):
#   zorva-service --port 47443 --state-dir DIR --seed service/seed/demo.json --today 2025-06-02
#   zorva --headless --config config/demo.json --today 2025-06-02 --contacts config/demo-contacts \
#     --data-dir DATA --script scripts/tickets-share-walk.zs --output SHOTS
wait-active EmailField 30
wait-inactive LoadingPanel 10
advance 1
tap EmailField
type "maya.okafor@mail.example"
tap SubmitEmailButton
wait-active DestinationsPanel 20
wait-inactive LoadingPanel 20
tap EmailDestinationButton
wait-active CodePanel 20
wait-inactive LoadingPanel 20
tap CodeField
type-outbox-code maya.okafor@mail.example 20
key Return
wait-active LoggedInHomeMenu 20
wait-inactive LoginCanvas 20
advance 1
tap MyTicketsButton
wait-active MyTicketsCanvas/Sections/TodaySection/TodayList 20
wait-inactive TicketsLoadingPanel 10
advance 1
dump 10-today.json
tap MyTicketsCanvas/SwitchBand/TodayAvailableSwitch/OnLabel
wait-active MyTicketsCanvas/Sections/AvailableSection/AvailableList 10
wait-inactive TicketsLoadingPanel 10
advance 1

# Reserve: the planetarium pass asks for a date; the picker opens on today with today's times.
tap MyTicketsCanvas/Sections/AvailableSection/AvailableList/Content/Row5/Card/GetTicketButton
wait-active SlotSelectorPanel 10
wait 1
screenshot 11-date-picker.png
tap Day5
wait 1.5
screenshot 12-folded-slots.png
tap MyTicketsCanvas/ReserveTicketContainer/Sheet/SlotSelectorPanel/SlotList/Content/Row0/Card/Controls/Times
advance 0.3
screenshot 13-show-times.png
# A tap outside closes the drop-down; back to today, and its 2 PM show.
tap MyTicketsCanvas/DropdownList/Outside
advance 0.3
tap Day2
wait 1.5
drag MyTicketsCanvas/ReserveTicketContainer/Sheet/SlotSelectorPanel/SlotList 0 700 0.5
wait 1
wait 1.5
tap MyTicketsCanvas/ReserveTicketContainer/Sheet/SlotSelectorPanel/SlotList/Content/Row1/Card/Controls/Select
wait-inactive ReserveTicketContainer 5
wait-log IssuedTicketIds 10
wait-inactive TicketsLoadingPanel 10
tap MyTicketsCanvas/SwitchBand/TodayAvailableSwitch/OffLabel
wait-inactive TicketsLoadingPanel 10
advance 1
screenshot 14-reserved-today.png
dump 14-reserved.json

# Share the first ticket of today with a friend from the address book, by text message.
tap MyTicketsCanvas/Sections/TodaySection/TodayList/Content/Row1/Card/ShareButton
wait-active ShareTicketScreen 10
tap SelectFromContactsButton
wait-active ContactList 10
advance 0.3
screenshot 15-contacts.png
tap MyTicketsCanvas/ShareTicketScreen/ContactList/Contacts/Content/Row3
wait-active DestinationChooser 5
advance 0.3
screenshot 16-destinations.png
tap MyTicketsCanvas/ShareTicketScreen/ContactList/DestinationChooser/Sheet/Destinations/Content/Row1
wait-inactive ContactList 5
advance 0.3
screenshot 17-share-with-contact.png
tap ShareButton
wait-inactive ShareTicketScreen 15
wait-log "1 ticket in use" 15
wait-inactive TicketsLoadingPanel 10
advance 1
screenshot 18-shared.png
dump 18-shared.json

# The history, from the profile tab: shared, used and unused tickets, latest first.
tap MyTicketsCanvas/Header/BackButton
wait-inactive MyTicketsCanvas 10
advance 0.5
tap ProfileTabButton
advance 0.5
tap ViewPurchaseHistoryButton
wait-active TicketHistoryView 5
wait 1.5
screenshot 19-history.png
dump 19-history.json
