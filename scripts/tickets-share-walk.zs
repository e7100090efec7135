# The tickets walk: the demo member Maya Okafor signs in, reserves two places at a show time on a
# day whose four times fold into one row, shares a ticket with a friend from the demo address book
# (config/demo-contacts) and opens the history. Run against the local service with both clocks on
# the same day, so the dates below are the demo's:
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
load-scene TicketFlows additive
wait-active TicketFlowsCanvas 10
advance 0.5
screenshot 10-tickets.png

# Reserve: the date picker on today, then 5 June with four times of one show in one row.
tap ReserveShowButton
wait-active SlotSelectorPanel 10
advance 0.3
screenshot 11-date-picker.png
tap Day5
wait 1.5
screenshot 12-folded-slots.png
tap TicketFlowsCanvas/ReserveTicketContainer/Sheet/SlotSelectorPanel/SlotList/Content/Row0/Card/Controls/Increase
tap TicketFlowsCanvas/ReserveTicketContainer/Sheet/SlotSelectorPanel/SlotList/Content/Row0/Card/Controls/Times
advance 0.3
screenshot 13-show-times.png
tap TicketFlowsCanvas/DropdownList/Panel/Options/Content/Row2
wait-inactive ReserveTicketContainer 5
wait-log IssuedTicketIds 10
advance 0.5

# Share: a friend from the address book, by text message.
tap ShareTicketButton
wait-active ShareTicketScreen 10
tap SelectFromContactsButton
wait-active ContactList 10
advance 0.3
screenshot 14-contacts.png
tap TicketFlowsCanvas/ShareTicketScreen/ContactList/Contacts/Content/Row3
wait-active DestinationChooser 5
advance 0.3
screenshot 15-destinations.png
tap TicketFlowsCanvas/ShareTicketScreen/ContactList/DestinationChooser/Sheet/Destinations/Content/Row1
wait-inactive ContactList 5
advance 0.3
screenshot 16-share-with-contact.png
tap ShareButton
wait-inactive ShareTicketScreen 15
advance 0.5

# The history: shared, used and unused tickets, latest first.
tap ViewPurchaseHistoryButton
wait-active TicketHistoryView 5
wait 1.5
screenshot 17-history.png
dump tickets-ui.json
