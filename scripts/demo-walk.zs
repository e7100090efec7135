# The headless demo: start-up against the local service, then the controls of the showcase screen.
wait-active ProgressBar 10
screenshot 01-starting.png
wait-log "Starting Scene Loaded" 20
frames 5
screenshot 02-main.png
load-scene Showcase
tap NameField
type "Ada"
tap HelloButton
expect-text Greeting "Hello, Ada!"
screenshot 03-showcase.png
tap FadeButton
frames 12
screenshot 04-fading.png
advance 1
dump ui-tree.json
