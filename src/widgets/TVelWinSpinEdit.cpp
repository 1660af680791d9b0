/*
 * Adds remembered limits, a silent setter and an exact value to QDoubleSpinBox; applyLimits turns
 * the limits into the spin box's range.
 */
#include "TVelWinSpinEdit.h"

#include <QScopedValueRollback>

TVelWinSpinEdit::TVelWinSpinEdit(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setDecimals(0);
    setSingleStep(1.0);
    applyLimits();
    setValue(0.0);
    setAccelerated(true);
    connect(this, &QDoubleSpinBox::valueChanged, this, &TVelWinSpinEdit::valueChangedHandler);
}

void TVelWinSpinEdit::setMinValue(double v)
{
    FMinValue = v;
    applyLimits();
}

void TVelWinSpinEdit::setMaxValue(double v)
{
    FMaxValue = v;
    applyLimits();
}

void TVelWinSpinEdit::setValueSilently(double v)
{
    const QScopedValueRollback<bool> silent(FSilent, true);
    setValue(v);
    FGiven = v;
    // value() after setValue is clamped and rounded, e.g. 0.635 at two decimals gives 0.64;
    // exactValue compares against it.
    FGivenShown = value();
    FHasGiven = true;
}

double TVelWinSpinEdit::exactValue() const
{
    // The shown value within its limits is what the field holds; the given
    // one only while nothing has changed it.
    return FHasGiven && value() == FGivenShown && FGiven >= minimum() && FGiven <= maximum() ? FGiven : value();
}

void TVelWinSpinEdit::applyLimits()
{
    // Equal limits, the initial 0 and 0 included, mean no limit; reversed limits are swapped.
    if (FMinValue == FMaxValue)
        setRange(-NoLimit, NoLimit);
    else
        setRange(qMin(FMinValue, FMaxValue), qMax(FMinValue, FMaxValue));
}

void TVelWinSpinEdit::valueChangedHandler(double)
{
    if (!FSilent)
        emit changed();
}
