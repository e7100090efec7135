# The second part of the headless demo: the demo visitor Priya Raman, who holds no membership,
# signs in and sees the guest card with its join button; then the profile tab and the question
# before unregistering (cancelled). Screenshots go into the folder given with --output.
wait-active EmailField 30
wait-inactive LoadingPanel 10
advance 1
tap EmailField
type "priya.raman@mail.example"
tap SubmitEmailButton
wait-active DestinationsPanel 20
wait-inactive LoadingPanel 20
tap EmailDestinationButton
wait-active CodePanel 20
wait-inactive LoadingPanel 20
tap CodeField
type-outbox-code priya.raman@mail.example 20
key Return
wait-active LoggedInHomeMenu 20
wait-inactive LoginCanvas 20
advance 1
screenshot guest-card.png
tap ProfileTabButton
advance 0.5
screenshot guest-profile.png
tap UnregisterButton
frames 3
screenshot guest-unregister-question.png
tap CancelUnregisterAppButton
frames 2
