/*
 * Builds a titled, non-modal dialog holding one word-wrapped label that explains how the CO2
 * module's filter coefficient trades smoother output against a longer response time.
 */
#include "calibration/uCO2Calib2Help.h"

#include <QLabel>
#include <QVBoxLayout>

TfCO2Calib2Help::TfCO2Calib2Help(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfCO2Calib2Help"));
    setWindowTitle(tr("Filter Coefficient"));
    // Non-modal, so the window does not block input to its parent while it is open.
    setModal(false);
    auto *text = new QLabel(
        tr("An exponential moving average filter which to a certain degree suppresses the influence of short-term CO2 "
           "variations onto the output CO2 data. The filter coefficient is user selectable and affects the response "
           "time of the CO2 sensor. A higher filter coefficient leads to smoother output data and to longer response "
           "time, see figure:"),
        this);
    text->setObjectName(QStringLiteral("lHelp"));
    text->setWordWrap(true);
    text->setMinimumWidth(360);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
}
