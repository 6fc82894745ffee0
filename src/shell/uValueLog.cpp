#include "shell/uValueLog.h"

#include "shell/uErrors.h"
#include "shell/uSession.h"

#include <QCoreApplication>

namespace {

QString CsvField(QString text)
{
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

} // namespace

namespace ValueCsv {

bool IsNumber(const QString &text)
{
    return !text.isEmpty() && text != QLatin1String("---") &&
           !text.startsWith(QCoreApplication::translate("TfInfoPage", "Error"));
}

QString Header(const TSession &session)
{
    QStringList header{QStringLiteral("time")};
    for (int row = 0; row < ValueRowCount; ++row) {
        const TQuantity &q = RowQuantity(session, row);
        if (q.GetQuantityType() == QuantityType::None)
            continue;
        header.append(CsvField(
            q.GetUnitText().isEmpty() ? q.GetName() : QStringLiteral("%1 [%2]").arg(q.GetName(), q.GetUnitText())));
    }
    return header.join(QLatin1Char(','));
}

QString Row(const TSession &session, const TValuesPass &pass, const QDateTime &time)
{
    // The offset is written out, so rows of a summer and a winter day, or of
    // two places, stay in order.
    QStringList fields{time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs)};
    for (int row = 0; row < ValueRowCount; ++row) {
        const TQuantity &q = RowQuantity(session, row);
        if (q.GetQuantityType() == QuantityType::None)
            continue;
        const QString &text = pass.values[static_cast<size_t>(row)];
        fields.append(IsNumber(text) ? QString::number(q.GetValue(), 'f', 6) : QString());
    }
    return fields.join(QLatin1Char(','));
}

} // namespace ValueCsv

void TValueLog::Open(const QString &path, const TSession &session)
{
    Close();
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw Exception(QStringLiteral("%1: %2").arg(path, file_.errorString()));
    path_ = path;
    if (file_.size() == 0)
        Write(ValueCsv::Header(session));
}

void TValueLog::Close()
{
    if (file_.isOpen())
        file_.close();
}

void TValueLog::Append(const TSession &session, const TValuesPass &pass, const QDateTime &time)
{
    Write(ValueCsv::Row(session, pass, time));
}

void TValueLog::Write(const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    if (file_.write(bytes) != bytes.size() || !file_.flush())
        throw Exception(QStringLiteral("%1: %2").arg(path_, file_.errorString()));
}
