// Accessible names for the fields of every window: a label beside (or above) a
// field in a layout becomes the field's buddy, so a screen reader says "Wind"
// for the wind field, and Alt with the label's mnemonic reaches it.
#pragma once

class QObject;
class QWidget;

namespace uiplatform {

// Makes each label in root's layouts without a buddy the buddy of the field
// that follows it in its layout (the next cell of its grid row, the next item
// of its box). Labels with a buddy of their own are left alone.
void ApplyLabelBuddies(QWidget* root);

// Does the same for every window when it is first shown; owner keeps the filter.
void InstallLabelBuddies(QObject* owner);

}  // namespace uiplatform
