# A short walk through the falling-block game, for
#   zorva --headless --scene RarorAzeDirur --script tests/game_view/walk.zs --output DIR
# Plays a few pieces with the keys and the on-screen buttons, pauses, opens and closes the
# settings (switching to gestures and back), resumes, and takes screenshots of the board with its
# shadow, preview and score.
wait-active Board
expect-text Score "000000000"
expect-text Level "1"
screenshot 01-start.png

# Keys: move, turn, step down and drop.
key LeftArrow
key LeftArrow
key UpArrow
key DownArrow
screenshot 02-keys.png
key Space

# The on-screen buttons.
tap RightButton
tap RightButton
tap RightButton
tap RotateButton
tap DownButton
screenshot 03-buttons.png
tap FallButton
key LeftArrow
key LeftArrow
key LeftArrow
key LeftArrow
key Space
tap RightButton
tap RightButton
tap RightButton
tap RightButton
tap FallButton
advance 0.5
screenshot 04-board.png

# Pause, the settings and back.
tap PauseButton
wait-active Alert
expect-text Alert/Title "GAME PAUSED"
expect-text Alert/Buttons/RESUME "RESUME"
expect-text "Alert/Buttons/NEW GAME" "NEW GAME"
screenshot 05-paused.png
tap Alert/Buttons/SETTINGS
wait-active Settings
wait-inactive Alert
expect-text Settings/Title "SETTINGS"
expect-text MusicLabel "MUSIC"
expect-text ScreenButtonsLabel "SCREEN BUTTONS"
screenshot 06-settings.png

# Gestures instead of the on-screen buttons, then the buttons back.
tap ScreenButtonsToggle
wait-inactive ButtonPanel
screenshot 07-settings-gestures.png
tap CloseButton
wait-inactive Settings
wait-active Alert
expect-text Alert/Title "GAME PAUSED"
expect-text Alert/Buttons/SETTINGS "SETTINGS"
tap Alert/Buttons/RESUME
wait-inactive Alert
wait-active GestureHint
screenshot 08-gestures.png
tap PauseButton
tap Alert/Buttons/SETTINGS
tap ScreenButtonsToggle
wait-active ButtonPanel
tap CloseButton
tap Alert/Buttons/RESUME
wait-inactive Alert
key Space
screenshot 09-resumed.png
dump ui-tree.json
