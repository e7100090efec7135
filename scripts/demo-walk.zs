# The headless demo: what a visitor would do on the first screen.
wait-active HelloButton
screenshot 01-start.png
tap NameField
type "Ada"
screenshot 02-typing.png
tap HelloButton
expect-text Greeting "Hello, Ada!"
tap SoundToggle
expect-text SoundState "Sounds are off"
screenshot 03-greeted.png
tap FadeButton
frames 12
screenshot 04-fading.png
advance 1
screenshot 05-back.png
dump ui-tree.json
