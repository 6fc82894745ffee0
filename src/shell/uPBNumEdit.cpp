/*
 * A whole-number edit built on a spin box: it takes a very wide range, shows no arrows and refuses
 * stepping unless SetSpin turns them on. SetMaxLength maps zero or less to "no limit", MaxLength
 * reports that case as 0, and SetValueSilent changes the value without emitting signals.
 */
#include "shell/uPBNumEdit.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Without limits of its own an edit takes any value the pages can show.
constexpr double UnlimitedValue = 999999999.0;
// QLineEdit's default maximum length, treated here as "no limit".
constexpr int LineEditNoLimit = 32767;

} // namespace

TPBNumEdit::TPBNumEdit(QWidget *parent) : QDoubleSpinBox(parent)
{
    setRange(-UnlimitedValue, UnlimitedValue);
    setDecimals(0);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAccelerated(true);
}

int TPBNumEdit::MaxLength() const
{
    const int length = lineEdit()->maxLength();
    // Any length at or above the default reads as 0, mirroring SetMaxLength.
    return length >= LineEditNoLimit ? 0 : length;
}

void TPBNumEdit::SetMaxLength(int length) { lineEdit()->setMaxLength(length <= 0 ? LineEditNoLimit : length); }

void TPBNumEdit::SetValueSilent(double value)
{
    const QSignalBlocker blocker(this);
    setValue(value);
}

void TPBNumEdit::SetSpin(bool spin)
{
    spin_ = spin;
    setButtonSymbols(spin ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
}

QAbstractSpinBox::StepEnabled TPBNumEdit::stepEnabled() const
{
    // With spinning off, both arrow keys and the wheel stay inert even though the range allows
    // steps.
    if (!spin_)
        return StepNone;
    return QDoubleSpinBox::stepEnabled();
}
