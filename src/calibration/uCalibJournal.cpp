/*
 * Keeps a log of what a calibration session wrote to the sensor and turns it into a printable
 * report. Callers first Note the action, reference values and readings of the next write, then
 * AddWrite records one step with those notes, the changed constants and the result.
 * CalibReportLines lays the journal out as plain text lines, and WriteCalibReport paints those
 * lines onto A4 PDF pages, starting a new page whenever the next line would not fit.
 */
#include "calibration/uCalibJournal.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

// The unit's texts, translated under the context "CalibReport".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(CalibReport)
};

constexpr int ResolutionDpi = 300;
constexpr int MarginMm = 20;
constexpr int TitlePointSize = 16;
constexpr int BodyPointSize = 10;

} // namespace

// Translated in the CalibReport context; with no translation loaded the source text comes back
// unchanged.
QString CalibAction(const char *text) { return TTexts::tr(text); }

QString CalibValue(const char *name, double value)
{
    // Seven significant digits: 25 gives "Reference: 25", 1013.25 stays "1013.25", and very small
    // values switch to exponent form.
    return QStringLiteral("%1: %2").arg(TTexts::tr(name), QString::number(value, 'g', 7));
}

void TCalibJournal::AddWrite(const TAuditFields &constants, const TAuditResult &result)
{
    // The pending notes are copied, not cleared, so a retried write logs a second step with the
    // same notes; an action never noted falls back to "Calibration".
    steps.append({QDateTime::currentDateTime(), pendingAction.isEmpty() ? TTexts::tr("Calibration") : pendingAction,
                  pendingReferences, pendingReadings, constants, result});
}

QStringList CalibReportLines(const TCalibJournal &j, const QDateTime &date)
{
    // Five heading lines and a blank line come before the steps; converting the date to its own
    // offset makes the ISO text carry that offset.
    QStringList lines{TTexts::tr("Calibration report"),
                      TTexts::tr("Sensor: %1").arg(j.device),
                      TTexts::tr("Serial number: %1").arg(j.serial),
                      TTexts::tr("Firmware: %1").arg(j.firmware),
                      TTexts::tr("Date: %1").arg(date.toOffsetFromUtc(date.offsetFromUtc()).toString(Qt::ISODate)),
                      QString()};
    for (const TCalibStep &step : j.steps) {
        lines.append(QStringLiteral("%1  %2").arg(step.time.toString(QStringLiteral("HH:mm:ss")), step.action));
        for (const QString &reference : step.references)
            lines.append(QStringLiteral("    ") + reference);
        for (const QString &reading : step.readings)
            lines.append(QStringLiteral("    ") + reading);
        // The constants heading appears only when the step changed something; each change is then
        // indented one level deeper.
        if (!step.constants.isEmpty())
            lines.append(QStringLiteral("    ") + TTexts::tr("Constants (before \u2192 after):"));
        for (const QString &change : AuditFieldsLines(step.constants))
            lines.append(QStringLiteral("        ") + change);
        lines.append(QStringLiteral("    ") + TTexts::tr("Result: %1").arg(AuditResultText(step.result)));
        lines.append(QString());
    }
    // A report is still produced for an empty journal, saying that nothing was written.
    if (j.steps.isEmpty())
        lines.append(TTexts::tr("No calibration was written."));
    return lines;
}

QString WriteCalibReport(const TCalibJournal &journal, const QString &path, const QDateTime &date)
{
    QPdfWriter pdf(path);
    pdf.setResolution(ResolutionDpi);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
    pdf.setTitle(TTexts::tr("Calibration report"));
    pdf.setCreator(QCoreApplication::applicationName());
    QPainter painter;
    // Fails when the writer cannot open the target, for example a read-only or missing folder.
    if (!painter.begin(&pdf))
        return TTexts::tr("%1: the report cannot be written").arg(path);
    const QStringList lines = CalibReportLines(journal, date);
    // Without shaping no ligature replaces "ff" or "fi": the report's text
    // stays searchable and copyable as written.
    QFont body = painter.font();
    body.setStyleStrategy(QFont::PreferNoShaping);
    body.setPointSize(BodyPointSize);
    QFont title = body;
    title.setPointSize(TitlePointSize);
    title.setBold(true);
    // The painter's viewport is the area inside the 20 mm margins, so the page-break test below
    // uses the printable height.
    const int pageHeight = painter.viewport().height();
    int y = 0;
    // The first line is the title in bold 16 pt and the rest are 10 pt; y moves down by one line
    // spacing before drawing because drawText places text on its baseline.
    for (int i = 0; i < lines.size(); ++i) {
        painter.setFont(i == 0 ? title : body);
        const int height = QFontMetrics(painter.font(), &pdf).lineSpacing();
        // A line that would cross the bottom starts a new page, and y resets to the top.
        if (y + height > pageHeight) {
            pdf.newPage();
            y = 0;
        }
        y += height;
        painter.drawText(0, y, lines[i]);
    }
    if (!painter.end())
        return TTexts::tr("%1: the report cannot be written").arg(path);
    // Even after a clean end, the report only counts as written if the file now exists.
    return QFile::exists(path) ? QString() : TTexts::tr("%1: the report cannot be written").arg(path);
}
