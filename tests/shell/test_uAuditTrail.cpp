/*
 * Tests the audit trail. MakeAuditRecord builds a record, AuditLine writes it as one line, and
 * ParseAuditLine reads such a line back. AppendAuditTo, ReadAuditFile and ReadAllAudit keep the
 * lines in one ".jsonl" file per serial number inside a folder. The tests cover masking of secret
 * values, the round trip of each result kind, recovery from a torn last line, turning serial
 * numbers into file names, ordering across files, and how a missing folder is reported.
 */
#include "shell/uAuditTrail.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

TAuditRecord SaveRecord(const QString &serial)
{
    // A save-changes record with two field changes. The fourth value, true, marks the password
    // change as secret.
    return MakeAuditRecord(serial, AuditCommand::SaveChanges,
                           {{QStringLiteral("Baud rate"), QStringLiteral("9600"), QStringLiteral("19200")},
                            {QStringLiteral("Password"), QStringLiteral("old-pw"), QStringLiteral("new-pw"), true}},
                           TAuditResult::Success());
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    // Gives an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestAuditTrail : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineRoundTripsAndMasksSecrets()
    {
        const TAuditRecord record = SaveRecord(QStringLiteral("12345678"));
        // One record must fit on one line, and neither secret value may appear in it.
        const QByteArray line = AuditLine(record);
        QVERIFY(!line.contains('\n'));
        QVERIFY2(!line.contains("old-pw") && !line.contains("new-pw"), line.constData());

        const auto back = ParseAuditLine(line);
        QVERIFY(back.has_value());
        QCOMPARE(back->time, record.time);
        QVERIFY(back->time.toString(Qt::ISODate).contains(QLatin1Char('+')) ||
                back->time.toString(Qt::ISODate).contains(QLatin1Char('-')));
        QCOMPARE(back->command, AuditCommand::SaveChanges);
        QCOMPARE(back->serial, QStringLiteral("12345678"));
        QVERIFY(!back->user.isEmpty());
        QCOMPARE(back->version, record.version);
        QCOMPARE(back->fields.size(), 2);
        QCOMPARE(back->fields[0], record.fields[0]);
        // A secret's old value comes back only as "***". The non-secret field must come back
        // unchanged.
        QCOMPARE(back->fields[1].oldValue, QStringLiteral("***"));
        QVERIFY(back->fields[1].secret);
        // Each field reads as "name: old → new", and the fields are joined with "; ". A secret
        // field shows only "changed".
        QCOMPARE(AuditFieldsText(back->fields), QStringLiteral("Baud rate: 9600 \u2192 19200; Password: changed"));
    }

    void resultsRoundTrip_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("written") << int(TAuditResult::Kind::Written) << QStringLiteral("written");
        QTest::newRow("refused") << int(TAuditResult::Kind::Refused)
                                 << QStringLiteral("refused: the sensor answered exception 2");
        QTest::newRow("failed part-way") << int(TAuditResult::Kind::Failed)
                                         << QStringLiteral("failed: no answer (written: segment 1, segment 2)");
    }
    void resultsRoundTrip()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        // The "written" row leaves this result as default-constructed, so a default TAuditResult
        // must have the Written kind.
        TAuditResult result;
        if (kind == int(TAuditResult::Kind::Refused))
            result = TAuditResult::Refusal(QStringLiteral("the sensor answered exception 2"));
        else if (kind == int(TAuditResult::Kind::Failed))
            result = TAuditResult::Failure(QStringLiteral("no answer"),
                                           {QStringLiteral("segment 1"), QStringLiteral("segment 2")});
        const auto back =
            ParseAuditLine(AuditLine(MakeAuditRecord(QStringLiteral("1"), AuditCommand::Restore, {}, result)));
        QVERIFY(back.has_value());
        QCOMPARE(int(back->result.kind), kind);
        QCOMPARE(AuditResultText(back->result), text);
    }

    // A crash mid-append leaves a torn last line: it is skipped when read, and
    // the next append starts a line of its own instead of gluing onto it.
    void tornLineIsSkippedAndNotGluedTo()
    {
        QTemporaryDir dir;
        QVERIFY(AppendAuditTo(dir.path(), SaveRecord(QStringLiteral("42"))).isEmpty());
        const QString path = QDir(dir.path()).filePath(QStringLiteral("42.jsonl"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            // The first 40 bytes of a line, with no line end, stand for an append that stopped
            // part-way.
            file.write(AuditLine(SaveRecord(QStringLiteral("42"))).left(40));
        }
        int skipped = -1;
        // The torn line is counted in skipped and is not returned as a record.
        QCOMPARE(ReadAuditFile(path, &skipped).size(), 1);
        QCOMPARE(skipped, 1);

        // The second complete record is read back, and the torn line is still the only one
        // skipped. So this append began on a line of its own, and the file ends with a complete
        // line.
        QVERIFY(AppendAuditTo(dir.path(), SaveRecord(QStringLiteral("42"))).isEmpty());
        QCOMPARE(ReadAuditFile(path, &skipped).size(), 2);
        QCOMPARE(skipped, 1);
        QVERIFY(FileBytes(path).endsWith("}\n"));
    }

    void serialNamesStayInTheFolder_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("file");
        QTest::newRow("digits") << QStringLiteral("12345678") << QStringLiteral("12345678.jsonl");
        // Colons and slashes become underscores and letters become lower case, so a serial can
        // never name a path outside the folder. The dot-only serial and the empty serial both give
        // "unknown".
        QTest::newRow("mac") << QStringLiteral("00:20:4A:12:34:56") << QStringLiteral("00_20_4a_12_34_56.jsonl");
        QTest::newRow("path") << QStringLiteral("../../etc/x") << QStringLiteral(".._.._etc_x.jsonl");
        QTest::newRow("dots") << QStringLiteral("..") << QStringLiteral("unknown.jsonl");
        QTest::newRow("empty") << QString() << QStringLiteral("unknown.jsonl");
    }
    void serialNamesStayInTheFolder()
    {
        QFETCH(QString, serial);
        QFETCH(QString, file);
        QCOMPARE(AuditFileName(serial), file);
    }

    void allSerialsReadOldestFirst()
    {
        QTemporaryDir dir;
        TAuditRecord later = SaveRecord(QStringLiteral("a"));
        TAuditRecord earlier = SaveRecord(QStringLiteral("b"));
        // The earlier record is appended second and goes to a different file. ReadAllAudit must
        // merge both files and order the records by time, so "b" comes first.
        earlier.time = later.time.addSecs(-60);
        QVERIFY(AppendAuditTo(dir.path(), later).isEmpty());
        QVERIFY(AppendAuditTo(dir.path(), earlier).isEmpty());
        const QList<TAuditRecord> all = ReadAllAudit(dir.path());
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].serial, QStringLiteral("b"));
    }

    void noDataFolderIsReportedNotRaised()
    {
        // AppendAuditTo returns error text, which is empty on success. With no folder it returns a
        // message instead of throwing.
        QVERIFY(!AppendAuditTo(QString(), SaveRecord(QStringLiteral("1"))).isEmpty());
    }
};

PELINOR_TEST_MAIN(TestAuditTrail)
#include "test_uAuditTrail.moc"
