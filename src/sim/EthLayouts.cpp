/*
 * Builds the byte layouts of the module's configuration records for each supported firmware
 * release: every setting gets a key, a record number, an offset, a length and an encoding. Writer
 * appends fields in call order. The helper functions add groups that several releases share, and
 * each Release function combines them with its own fields. All builds every layout once, on first
 * use, and keys it by release string; Releases lists those strings in map order, Find looks one
 * up, and Layout::find returns the first field with a key.
 */
#include "EthLayouts.h"

#include <map>

namespace EthLayouts {

namespace {

using E = Encoding;

// Collects the fields of one layout.
class Writer {
public:
    // The release string becomes the key under which All files this layout.
    explicit Writer(const QString &release) { m_layout.release = release; }

    Writer &at(const QString &key, int record, int offset, int length, Encoding encoding)
    {
        // The bit number is 0 for every field added here; only bit() sets it.
        m_layout.fields.append({key, record, offset, length, encoding, 0});
        return *this;
    }
    // A switch: bit of the byte (width 1) or little-endian word (width 2).
    Writer &bit(const QString &key, int record, int offset, int width, int bit)
    {
        // The width goes into the length slot.
        m_layout.fields.append({key, record, offset, width, E::Bit, bit});
        return *this;
    }
    // Switches packed into one byte or word, bit 0 first; empty keys skip
    // a bit.
    Writer &bits(int record, int offset, int width, const QStringList &keys)
    {
        // A key's index is its bit number: for {"a", "", "b"}, a gets bit 0, b gets bit 2, and bit
        // 1 gets no field.
        for (int n = 0; n < keys.size(); ++n) {
            if (!keys[n].isEmpty())
                bit(keys[n], record, offset, width, n);
        }
        return *this;
    }
    // Moves the layout out, so it is called once, after the last field is added.
    Layout take() { return std::move(m_layout); }

private:
    Layout m_layout;
};

QString Numbered(const char *stem, int n, const char *leaf)
{
    // Numbered("input", 3, "delay") gives "input3.delay".
    return QStringLiteral("%1%2.%3").arg(QLatin1String(stem)).arg(n).arg(QLatin1String(leaf));
}

// Identity, present in every release: record 4 carries the firmware release
// and the type code, record 0 the address.
void Identity(Writer &w)
{
    w.at("firmware", 4, 78, 4, E::Version).at("type", 4, 82, 1, E::Byte);
    w.at("ip", 0, 0, 4, E::Ip).at("netmask-bits", 0, 6, 1, E::Byte).at("gateway", 0, 12, 4, E::Ip);
}

// Record 0 of the releases up to 1-5-3 and 4-5-1: setup password, trap
// recipients, communities, SMTP server.
void OldRecord0(Writer &w)
{
    w.at("setup-password", 0, 8, 4, E::Text4);
    for (int n = 1; n <= 3; ++n)
        w.at(QStringLiteral("trap.recipient%1").arg(n), 0, 18 + 4 * n, 4, E::Ip);
    w.at("snmp.read-community", 0, 34, 14, E::Text).at("snmp.write-community", 0, 48, 14, E::Text);
    w.at("smtp.server-ip", 0, 62, 4, E::Ip);
}

// The option word at record 4 offset 68 (from 1-4-5 and 4-4-2 on).
void OptionWord468(Writer &w, bool smtpBits)
{
    // These nine switches take bits 0-8 of the word; with smtpBits, email.short, smtp.auth and
    // soap.on-alarm take bits 9-11.
    QStringList keys{"modbus.enabled", "celsius",      "email.default-sender", "email.enabled", "trap.enabled",
                     "web.enabled",    "sntp.enabled", "soap.enabled",         "syslog.enabled"};
    if (smtpBits)
        keys << QStringLiteral("email.short") << QStringLiteral("smtp.auth") << QStringLiteral("soap.on-alarm");
    w.bits(4, 68, 2, keys);
    w.at("name", 4, 0, 64, E::Text).at("history", 4, 70, 2, E::Word).at("soap.interval", 4, 72, 2, E::Word);
    w.at("web.refresh", 4, 74, 2, E::Word).at("modbus.port", 4, 76, 2, E::Word);
    w.at("sntp.server", 4, 116, 4, E::Ip).at("gmt-offset", 4, 120, 2, E::SignedWord);
    w.at("soap.source-port", 4, 122, 2, E::Word).at("soap.dest-port", 4, 124, 2, E::Word);
    w.at("email.sender", 5, 32, 30, E::Text).at("email.recipient1", 5, 64, 55, E::Text);
    w.at("email.recipient2", 6, 0, 55, E::Text).at("email.recipient3", 6, 57, 55, E::Text);
    w.at("soap.server-ip", 5, 121, 4, E::Ip).at("syslog.server", 6, 114, 4, E::Ip);
    w.at("mtu", 3, 78, 2, E::Word);
}

// An alarm group of four 16-bit values: high limit, low limit, hysteresis
// (tenths, or whole units) and delay in seconds.
void Alarm(Writer &w, const QString &stem, int record, int high, int low, int hysteresis, int delay,
           Encoding values = E::Tenths)
{
    // Each of the four values is two bytes; passing E::Word writes the limits and hysteresis in
    // whole units, as the co2 groups do.
    w.at(stem + QStringLiteral(".high"), record, high, 2, values)
        .at(stem + QStringLiteral(".low"), record, low, 2, values);
    w.at(stem + QStringLiteral(".hysteresis"), record, hysteresis, 2, values);
    w.at(stem + QStringLiteral(".delay"), record, delay, 2, E::Word);
}

// The records of the releases from 1-5-5 and 4-5-5 on: record 0 SOAP,
// record 3 network services and web, records 5-7 e-mail.
void NewServices(Writer &w, bool smtpName)
{
    // soap.enabled is bit 0 and soap.on-alarm bit 1 of record 0, byte 16.
    w.at("restart-hours", 0, 10, 2, E::Word).bits(0, 16, 1, {"soap.enabled", "soap.on-alarm"});
    w.bit("option-bit9", 0, 9, 1, 0).at("soap.address", 0, 21, 95, E::Text);
    w.at("soap.dest-port", 0, 116, 2, E::Word).at("soap.interval", 0, 118, 2, E::Word);
    w.bit("trap.enabled", 3, 35, 1, 0).at("snmp.read-community", 3, 62, 14, E::Text);
    for (int n = 1; n <= 3; ++n)
        w.at(QStringLiteral("trap.recipient%1").arg(n), 3, 32 + 4 * n, 4, E::Ip);
    w.bit("syslog.enabled", 3, 80, 1, 0).at("syslog.server", 3, 81, 4, E::Ip);
    w.bits(3, 92, 1, {"sntp.enabled", "sntp.hourly"}).at("sntp.server", 3, 93, 4, E::Ip);
    w.at("gmt-offset", 3, 97, 2, E::SignedWord);
    w.bits(5, 0, 1, {"email.enabled", "smtp.auth", "email.short"}).at("smtp.port", 5, 5, 2, E::Word);
    w.at("email.alarm-repeat", 5, 7, 2, E::Word).at("email.sender", 5, 9, 33, E::Text);
    w.at("smtp.user", 5, 42, 33, E::Text).at("email.recipient1", 5, 75, 51, E::Text);
    w.at("email.recipient2", 6, 0, 51, E::Text).at("email.recipient3", 6, 51, 51, E::Text);
    w.at("smtp.password", 6, 102, 17, E::Text).at("email.info-repeat", 6, 119, 2, E::Word);
    w.at("email.attachment", 6, 121, 2, E::Word);
    // Only with smtpName does record 7 get a field here.
    if (smtpName)
        w.at("smtp.server-name", 7, 0, 33, E::Text);
}

// What even the web-configured releases keep: network, Modbus and web.
void NewCore(Writer &w)
{
    // web.security is bit 0 and web.user-account bit 1 of record 3, byte 0.
    w.bits(3, 0, 1, {"web.security", "web.user-account"});
    w.at("web.admin-password", 3, 1, 17, E::Text).at("web.user-password", 3, 18, 17, E::Text);
    w.bit("web.demo", 3, 76, 1, 0).at("mtu", 3, 78, 2, E::Word);
    w.bit("modbus.enabled", 3, 85, 1, 0).at("modbus.port", 3, 86, 2, E::Word).at("dns", 3, 88, 4, E::Ip);
    w.bit("web.enabled", 3, 117, 1, 0).at("web.port", 3, 120, 2, E::Word).at("web.refresh", 3, 122, 2, E::Word);
    w.at("name", 4, 0, 66, E::Text).at("history", 4, 124, 2, E::Word);
}

Layout Release130()
{
    Writer w(QStringLiteral("1-3-0.00"));
    Identity(w);
    OldRecord0(w);
    // Seven switches in bits 0-6 of the word at record 6, offset 97, just after the 64-byte name
    // at 32.
    w.bits(6, 97, 2,
           {"modbus.enabled", "modbus2.enabled", "modbus3.enabled", "email.enabled", "trap.enabled", "web.enabled",
            "console.enabled"});
    w.at("modbus2.port", 6, 103, 2, E::Word).at("modbus3.port", 6, 106, 2, E::Word);
    w.at("console.port", 6, 108, 2, E::Word).at("name", 6, 32, 64, E::Text).at("web.refresh", 6, 120, 2, E::Word);
    w.at("history", 4, 94, 2, E::Word).at("email.sender", 4, 96, 23, E::Text);
    // The four recipients take 32 bytes each, at offsets 0, 32, 64 and 96 of record 5.
    for (int n = 1; n <= 4; ++n)
        w.at(QStringLiteral("email.recipient%1").arg(n), 5, 32 * (n - 1), 32, E::Text);
    // Alarm limits as texts of seven characters.
    const QStringList stems{QStringLiteral("temperature"), QStringLiteral("humidity"), QStringLiteral("computed")};
    // For n = 1 (humidity): high at 16, low at 24, hysteresis at 56 and delay at 74, all in record
    // 4.
    for (int n = 0; n < stems.size(); ++n) {
        w.at(stems[n] + QStringLiteral(".high"), 4, 16 * n, 7, E::DecimalText);
        w.at(stems[n] + QStringLiteral(".low"), 4, 16 * n + 8, 7, E::DecimalText);
        w.at(stems[n] + QStringLiteral(".hysteresis"), 4, 48 + 8 * n, 7, E::DecimalText);
        w.at(stems[n] + QStringLiteral(".delay"), 4, 72 + 2 * n, 2, E::Word);
    }
    return w.take();
}

Layout Release153()
{
    Writer w(QStringLiteral("1-5-3.00"));
    Identity(w);
    OldRecord0(w);
    OptionWord468(w, true);
    w.at("smtp.port", 6, 118, 2, E::Word).at("soap.address", 7, 0, 100, E::Text);
    // Each group is eight contiguous bytes: temperature takes 84-91, and co2 takes 108-115.
    Alarm(w, QStringLiteral("temperature"), 4, 84, 86, 88, 90);
    Alarm(w, QStringLiteral("humidity"), 4, 92, 94, 96, 98);
    Alarm(w, QStringLiteral("computed"), 4, 100, 102, 104, 106);
    Alarm(w, QStringLiteral("co2"), 4, 108, 110, 112, 114, E::Word);
    // Record 2: relay and binary-input warnings, inputs, RSS and SMTP login.
    w.bits(2, 0, 1, {"relay1.close", "relay1.open", "relay2.close", "relay2.open"});
    w.bits(2, 1, 1, {"bin1.open", "bin1.close", "bin2.open", "bin2.close", "bin3.open", "bin3.close"});
    // Input n's 15-byte name starts at 2, 18 or 34, and its delay word sits at 50, 52 or 54.
    for (int n = 1; n <= 3; ++n) {
        w.at(Numbered("bin", n, "name"), 2, 2 + 16 * (n - 1), 15, E::Text);
        w.at(Numbered("bin", n, "delay"), 2, 48 + 2 * n, 2, E::Word);
    }
    w.at("rss", 2, 56, 4, E::Ip).at("smtp.user", 2, 60, 30, E::Text).at("smtp.password", 2, 91, 15, E::Text);
    return w.take();
}

Layout Release157()
{
    Writer w(QStringLiteral("1-5-7.00"));
    Identity(w);
    NewCore(w);
    NewServices(w, true);
    w.at("snmp.write-community", 3, 48, 14, E::Text);
    // Here the groups interleave: the highs of temperature, humidity, computed and pressure sit at
    // 84, 86, 88 and 90, with lows from 94, hysteresis from 104 and delays from 114.
    Alarm(w, QStringLiteral("temperature"), 4, 84, 94, 104, 114);
    Alarm(w, QStringLiteral("humidity"), 4, 86, 96, 106, 116);
    Alarm(w, QStringLiteral("computed"), 4, 88, 98, 108, 118);
    Alarm(w, QStringLiteral("pressure"), 4, 90, 100, 110, 120);
    Alarm(w, QStringLiteral("co2"), 4, 90, 100, 110, 120, E::Word);
    return w.take();
}

Layout Release4516()
{
    Writer w(QStringLiteral("4-5-1.16"));
    Identity(w);
    OldRecord0(w);
    OptionWord468(w, false);
    // Unlike release 1, this release adds a signed offset word and a four-byte serial in hex.
    w.at("value-offset", 4, 66, 2, E::SignedWord).at("serial", 2, 85, 4, E::Hex4);
    w.at("soap.address", 7, 0, 100, E::Text).at("channel-bits", 5, 125, 1, E::Byte);
    // The 17-byte channel names start at these offsets of record 2, which are not evenly spaced.
    constexpr int Names[] = {14, 31, 49, 67};
    for (int n = 1; n <= 4; ++n) {
        const QString stem = QStringLiteral("channel%1").arg(n);
        // Channel n's alarm group is eight contiguous bytes: channel 1 takes 84-91, and channel 4
        // takes 108-115.
        const int base = 84 + 8 * (n - 1);
        Alarm(w, stem, 4, base, base + 2, base + 4, base + 6);
        // The enable bits of channels 1-4 are bits 0-3 of record 5, byte 125, the same byte added
        // whole as channel-bits.
        w.bit(stem + QStringLiteral(".enabled"), 5, 125, 1, n - 1);
        w.at(stem + QStringLiteral(".name"), 2, Names[n - 1], 17, E::Text);
        // The 8-byte ROM codes fill record 5 at offsets 0, 8, 16 and 24.
        w.at(stem + QStringLiteral(".rom"), 5, 8 * (n - 1), 8, E::RomCode);
    }
    return w.take();
}

Layout Release458()
{
    Writer w(QStringLiteral("4-5-8.00"));
    Identity(w);
    NewCore(w);
    NewServices(w, true);
    w.at("snmp.location", 3, 102, 14, E::Text).at("serial", 2, 85, 4, E::Hex4);
    w.at("value-offset", 4, 66, 2, E::SignedWord).at("channel-mode", 4, 77, 1, E::Byte);
    w.at("channel-bits", 1, 5, 1, E::Byte).at("input-bits", 2, 99, 1, E::Byte);
    for (int n = 1; n <= 5; ++n) {
        const QString stem = QStringLiteral("channel%1").arg(n);
        // Interleaved groups: channel 1 has its high at 84, low at 94, hysteresis at 104 and delay
        // at 114; channel 5 has them at 92, 102, 112 and 122.
        Alarm(w, stem, 4, 82 + 2 * n, 92 + 2 * n, 102 + 2 * n, 112 + 2 * n);
        w.bit(stem + QStringLiteral(".enabled"), 1, 5, 1, n - 1);
        // Record 1 holds each channel's data: quantity bytes 0-4, the enable byte at 5, 15-byte
        // names from 6 to 80, probe bytes 81-85, and 8-byte ROM codes from 86 to 125.
        w.at(stem + QStringLiteral(".name"), 1, 15 * n - 9, 15, E::Text);
        w.at(stem + QStringLiteral(".probe"), 1, 80 + n, 1, E::Byte);
        w.at(stem + QStringLiteral(".rom"), 1, 78 + 8 * n, 8, E::RomCode);
        w.at(stem + QStringLiteral(".quantity"), 1, n - 1, 1, E::Byte);
        // Record 2 per input: alarm-on bytes 89-93, type bytes 94-98, enable bits in byte 99,
        // delays at 75-83, and 15-byte names from 0 to 74.
        w.at(Numbered("input", n, "alarm-on"), 2, 88 + n, 1, E::Byte);
        w.at(Numbered("input", n, "delay"), 2, 73 + 2 * n, 2, E::Word);
        w.bit(Numbered("input", n, "enabled"), 2, 99, 1, n - 1);
        w.at(Numbered("input", n, "type"), 2, 93 + n, 1, E::Byte);
        w.at(Numbered("input", n, "name"), 2, 15 * (n - 1), 15, E::Text);
        // The 9-byte texts sit in record 7: the high texts start at 33, 42, 51, 60 and 69, and the
        // low texts at 78 through 114.
        w.at(Numbered("input", n, "high-text"), 7, 24 + 9 * n, 9, E::Text);
        w.at(Numbered("input", n, "low-text"), 7, 69 + 9 * n, 9, E::Text);
    }
    return w.take();
}

// The web-configured modules keep only network, Modbus and web settings.
Layout Release950()
{
    Writer w(QStringLiteral("9-5-0.00"));
    Identity(w);
    NewCore(w);
    // restart-hours is the one field of NewServices this release keeps.
    w.at("restart-hours", 0, 10, 2, E::Word);
    return w.take();
}

const std::map<QString, Layout> &All()
{
    // The lambda runs on the first call only; std::map orders the releases by QString comparison,
    // and Releases lists them in that order.
    static const std::map<QString, Layout> layouts = [] {
        std::map<QString, Layout> m;
        // Each layout is copied into l from the initializer list and then moved into the map;
        // emplace would drop a second layout with the same release string.
        for (Layout l : {Release130(), Release153(), Release157(), Release4516(), Release458(), Release950()})
            m.emplace(l.release, std::move(l));
        return m;
    }();
    return layouts;
}

} // namespace

// Record 0 has a size of its own; every other record number gets RecordSize.
int SizeOfRecord(int record) { return record == 0 ? Record0Size : RecordSize; }

const Field *Layout::find(const QString &key) const
{
    // This is a linear search that returns the first field whose key matches, or nullptr when
    // there is none.
    for (const Field &f : fields) {
        if (f.key == key)
            return &f;
    }
    return nullptr;
}

QStringList Releases()
{
    QStringList releases;
    for (const auto &[release, layout] : All())
        releases.append(release);
    return releases;
}

const Layout *Find(const QString &release)
{
    const auto it = All().find(release);
    // The pointer points into the static map and stays valid for the rest of the program; an
    // unknown release gives nullptr.
    return it == All().end() ? nullptr : &it->second;
}

} // namespace EthLayouts
