/*
 * Keeps the preview switch as the text "1" or "0" under one settings key, and before a write asks
 * the user through ShowMessageBoxDetails to approve the listed changes.
 */
#include "shell/uWritePreview.h"

#include "shell/uAppSettings.h"
#include "shell/uMessages.h"

#include <QCoreApplication>

namespace {

const QString SettingKey = QStringLiteral("OPTIONS/ShowChanges");

// The unit's texts, translated under the context "WritePreview".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(WritePreview)
};

} // namespace

namespace WritePreview {

QString OptionText() { return TTexts::tr("Show changes before writing"); }

bool Enabled()
{
    bool ok = false;
    const int value = AppSettings::Open()->value(SettingKey).toString().toInt(&ok);
    // A missing or non-numeric value makes toInt fail, so the preview counts as on; only a stored
    // number 0 turns it off.
    return !ok || value != 0;
}

void SetEnabled(bool enabled)
{
    AppSettings::Open()->setValue(SettingKey, enabled ? QStringLiteral("1") : QStringLiteral("0"));
}

bool Confirm(const QString &command, const TAuditFields &changes)
{
    // With no changes, or the preview off, the write goes ahead without a question.
    if (changes.isEmpty() || !Enabled())
        return true;
    const QString text = TTexts::tr("%1 will write these changes to the sensor:").arg(command);
    // Any result other than mrOk stops the write.
    return ShowMessageBoxDetails(text, AuditFieldsLines(changes).join(QLatin1Char('\n')), TMsgDlgType::mtConfirmation,
                                 mbOK | mbCancel, mrOk) == mrOk;
}

} // namespace WritePreview
