#!/usr/bin/env bash
# Pages draw buttons, switches, check boxes, radio buttons, sliders and drop-down choices with the
# theme's own controls (PrimaryButton, CleanButton, TextActionButton, ElegantSwitch, ElegantCheckBox,
# ElegantSlider, ElegantComboBox): the stock ones of the Basic style ignore the theme (a push button
# is the same grey box on both themes, a checked switch is dark grey in both themes, whatever
# palette a page sets); a stock round button draws its "+" as small text on the palette's colours,
# where the theme has FloatingActionButton; a stock busy indicator is dark grey dots, lost on the
# dark theme, where the theme has SpinnerIndicator; a stock popup leaves the keyboard on the window
# when it closes, where the theme's AppPopup gives it back to what opened it, and a stock dialog
# draws the Basic style's box besides, where the theme has ElegantDialogFrame; a stock text area
# types Tab into the text and keeps the keyboard, where the theme's AppTextArea moves on. Only the theme
# (src/theme/) builds on the stock templates.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='(^|[^A-Za-z0-9_])([A-Za-z]+\.)?(Button|Switch|CheckBox|RadioButton|Slider|RangeSlider|ComboBox|SpinBox|SwitchDelegate|CheckDelegate|RadioDelegate|RoundButton|BusyIndicator|Popup|Dialog|TextArea)[[:space:]]*\{'
hits=$(grep -rnE "$pattern" src --include='*.qml' | grep -v '^src/theme/' | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
if [ -n "$hits" ]; then
  echo "These QML lines use a stock control outside the theme; use the theme's Elegant... control (a popup: AppPopup; a dialog: ElegantDialogFrame; a text area: AppTextArea):"
  echo "$hits" | sed 's/^/  /'
  exit 1
fi
# A stock text field draws the Basic style's box and its own focus border, not the theme's: a
# field is the theme's ElegantTextField (a dense row's: its `compact` size). The files below still
# draw one of their own, each yet to move; no other file may start.
text_field_files=(
  src/widgets/auth_layout/AuthTextField.qml
  src/widgets/shell/DebugConsole.qml
  src/widgets/chat/ChatInputBar.qml
)
field_hits=$(grep -rnE '(^|[^A-Za-z0-9_])([A-Za-z]+\.)?TextField[[:space:]]*\{' src --include='*.qml' | grep -v '^src/theme/' \
  | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' | grep -vF "$(printf '%s:\n' "${text_field_files[@]}")" || true)
if [ -n "$field_hits" ]; then
  echo "These QML lines use a stock text field outside the theme; use the theme's ElegantTextField:"
  echo "$field_hits" | sed 's/^/  /'
  exit 1
fi
# A stock tooltip (the attached ToolTip.visible / ToolTip.text, or a ToolTip item) is the Basic
# style's grey box: it keeps its own delay, and neither hides under a popup menu nor closes when a
# modal layer opens above its control, as the theme's AppToolTip (or ToolTipSlot) does. The theme's
# own controls are held to it too: only AppToolTip builds on the template.
tip_hits=$(grep -rnE '(^|[^A-Za-z0-9_])([A-Za-z]+\.)?ToolTip([[:space:]]*\{|\.[a-z])' src --include='*.qml' \
  | grep -v '^src/theme/ui/AppToolTip.qml:' | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
if [ -n "$tip_hits" ]; then
  echo "These QML lines use a stock tooltip; use the theme's AppToolTip (or ToolTipSlot in a row of buttons):"
  echo "$tip_hits" | sed 's/^/  /'
  exit 1
fi
echo "Stock control check: pages use the theme's switches, check boxes, sliders, drop-downs, buttons, round buttons, spinners, popups, dialogs, text areas, text fields and tooltips."
