/*
 * Tests for TAlterNames, which reads one INI section of numeric keys into parallel lists of model
 * names and shown names, and for the codes of AltNameTable. Each load test writes a "Pelinor.ini"
 * into a temporary folder of its own, loads a named section and checks both lists and AlterName
 * lookups. With nothing loaded, or after a load that failed, both lists are null and AlterName
 * returns its argument unchanged.
 */
#include "model/uAlterNames.h"

#include "model/uDeviceTypeTable.h"
#include "shell/uErrors.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An INI file in a folder of its own, removed with the fixture.
class TIniFile {
public:
    // If the file cannot be opened, nothing is written and Path() names no file, so a later load
    // of it throws.
    explicit TIniFile(const QByteArray &content)
    {
        QFile file(Path());
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }
    QString Path() const { return dir_.filePath(QStringLiteral("Pelinor.ini")); }

private:
    // The folder and the file in it are removed when the fixture is destroyed.
    QTemporaryDir dir_;
};

// Inclusive at both ends. The counter is quint32 so that a last code of 0xFFFF still ends the
// loop.
QSet<quint16> CodeRange(quint16 first, quint16 last)
{
    QSet<quint16> codes;
    for (quint32 c = first; c <= last; ++c)
        codes.insert(quint16(c));
    return codes;
}

} // namespace

class TestAlterNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableCodes();
    void namesBeforeLoading();
    void loadsSectionInFileOrder();
    void lookupIgnoresCase();
    void valuesAsProfileFilesReadThem();
    void missingFileLeavesNoNames();
};

// Every entry's row lies inside the device table, excluding row 0, and no code appears twice. A
// transmitter's code must equal its DeviceId. All other codes together must be exactly the listed
// ranges.
void TestAlterNames::tableCodes()
{
    QSet<quint16> codes;
    QSet<quint16> otherCodes;
    for (const TAltName &e : AltNameTable) {
        QVERIFY(e.Row > 0 && e.Row < DeviceTypeCount);
        QVERIFY2(!codes.contains(e.Code), qPrintable(AltModelName(e)));
        codes.insert(e.Code);
        const TDeviceType &t = DeviceTypeTable[e.Row];
        if (t.Family == DeviceFamily::Transmitter)
            QCOMPARE(e.Code, t.DeviceId);
        else
            otherCodes.insert(e.Code);
    }
    const QSet<quint16> expected = CodeRange(0x0005, 0x0007) + CodeRange(0x0014, 0x0015) + CodeRange(0x1105, 0x110A) +
                                   CodeRange(0x8001, 0x800B) + CodeRange(0x0B01, 0x0B0C) + CodeRange(0x0B80, 0x0B83);
    QCOMPARE(otherCodes, expected);
}

void TestAlterNames::namesBeforeLoading()
{
    const TAlterNames names;
    QVERIFY(!names.ModelNames());
    QCOMPARE(names.AlterName(QStringLiteral("Q0001")), QStringLiteral("Q0001"));
}

// Keys are taken in the order they stand in the file, not sorted, and the
// first key of the section counts like any other.
void TestAlterNames::loadsSectionInFileOrder()
{
    // Traced: 11001 gives Q0001, and "zz", "0x1004", 9999 and the ";" line give nothing. 0005
    // gives Q0103. The second 1003 shows "Third" because a repeated key reads its first line.
    const TIniFile ini("[label]\n"
                       "1002=Not this section\n"
                       "[types]\n"
                       "11001=High bits dropped\n"
                       "1003=Third\n"
                       "zz=not a number\n"
                       "0x1004=prefixed\n"
                       "9999=no such code\n"
                       "; 1005=comment\n"
                       "0005=Ethernet one\n"
                       "1001=Later duplicate of the first\n"
                       "1002=\n"
                       "1003=A key twice reads its first line\n"
                       "[other]\n"
                       "1006=Not this section either\n");
    TAlterNames names;
    names.LoadFromIni(ini.Path(), QStringLiteral("types"));
    QVERIFY(names.ModelNames());
    QCOMPARE(*names.ModelNames(),
             QStringList({QStringLiteral("Q0001"), QStringLiteral("Q0003"), QStringLiteral("Q0103"),
                          QStringLiteral("Q0001"), QStringLiteral("Q0002"), QStringLiteral("Q0003")}));
    QCOMPARE(*names.ShownNames(),
             QStringList({QStringLiteral("High bits dropped"), QStringLiteral("Third"), QStringLiteral("Ethernet one"),
                          QStringLiteral("Later duplicate of the first"), QString(), QStringLiteral("Third")}));
    // Q0001 appears twice in the list; the lookup answers with the first entry.
    QCOMPARE(names.AlterName(QStringLiteral("Q0001")), QStringLiteral("High bits dropped"));
    // An empty value is a match that yields an empty text, unlike an unknown model, which comes
    // back unchanged.
    QCOMPARE(names.AlterName(QStringLiteral("Q0002")), QString());
    QCOMPARE(names.AlterName(QStringLiteral("Q0006")), QStringLiteral("Q0006"));
}

void TestAlterNames::lookupIgnoresCase()
{
    // The section is found despite "[Types]" differing in case from "types", and "q0001" is looked
    // up as Q0001.
    const TIniFile ini("[Types]\n1001=First\n");
    TAlterNames names;
    names.LoadFromIni(ini.Path(), QStringLiteral("types"));
    QCOMPARE(names.AlterName(QStringLiteral("q0001")), QStringLiteral("First"));
}

void TestAlterNames::valuesAsProfileFilesReadThem()
{
    // The file starts with a UTF-8 byte order mark and uses CR LF line ends. Spaces around keys
    // and values are trimmed, one pair of quotes is stripped, and an "=" after the first one stays
    // in the value.
    const TIniFile ini("\xEF\xBB\xBF[types]\r\n"
                       "  1001 =  Spaced out  \r\n"
                       "1002=\"Quoted name\"\r\n"
                       "1003='Single'\r\n"
                       "1004=M\xC3\xBCller\r\n"
                       "1005=a=b\r\n");
    TAlterNames names;
    names.LoadFromIni(ini.Path(), QStringLiteral("types"));
    QCOMPARE(names.AlterName(QStringLiteral("Q0001")), QStringLiteral("Spaced out"));
    QCOMPARE(names.AlterName(QStringLiteral("Q0002")), QStringLiteral("Quoted name"));
    QCOMPARE(names.AlterName(QStringLiteral("Q0003")), QStringLiteral("Single"));
    QCOMPARE(names.AlterName(QStringLiteral("Q0004")), QStringLiteral("M\u00FCller"));
    QCOMPARE(names.AlterName(QStringLiteral("Q0005")), QStringLiteral("a=b"));

    // The same object is loaded a second time. A lone byte that is not valid UTF-8 is still read
    // as "ü".
    const TIniFile oldCodePage("[types]\n1004=M\xFCller\n");
    names.LoadFromIni(oldCodePage.Path(), QStringLiteral("types"));
    QCOMPARE(names.AlterName(QStringLiteral("Q0004")), QStringLiteral("M\u00FCller"));
}

void TestAlterNames::missingFileLeavesNoNames()
{
    const TIniFile ini("[types]\n1001=First\n");
    TAlterNames names;
    names.LoadFromIni(ini.Path(), QStringLiteral("types"));
    // A failed load throws EInOutError and drops the names loaded before it.
    QVERIFY_THROWS_EXCEPTION(EInOutError,
                             names.LoadFromIni(ini.Path() + QStringLiteral(".missing"), QStringLiteral("types")));
    QVERIFY(!names.ModelNames());
    QVERIFY(!names.ShownNames());
    QCOMPARE(names.AlterName(QStringLiteral("Q0001")), QStringLiteral("Q0001"));
}

PELINOR_TEST_MAIN(TestAlterNames)
#include "test_uAlterNames.moc"
