/*
 * Compares two configurations of an Ethernet sensor item by item and lists each difference for the
 * audit trail, marking passwords and SNMP communities as secret.
 */
#include "ethernet/uXPortChanges.h"

#include <algorithm>
#include <array>

bool IsSecretItem(int item)
{
    constexpr std::array Secrets{XItem::SmtpPassword,   XItem::SetupPassword, XItem::ReadCommunity,
                                 XItem::WriteCommunity, XItem::AdminPassword, XItem::UserPassword};
    return std::find(Secrets.begin(), Secrets.end(), item) != Secrets.end();
}

TAuditFields RecordChanges(const TXPortSens &before, const TXPortSens &after)
{
    TAuditFields changes;
    for (int item = 0; item < XPortItemCount; ++item) {
        QString old;
        QString now;
        const bool had = before.GetItem(item, old) > 0;
        const bool has = after.GetItem(item, now) > 0;
        // Skipped when neither state has the item. When only one has it, it counts as changed even
        // if both texts are empty.
        if ((had || has) && (had != has || old != now))
            changes.append(
                {QString::fromLatin1(XPortItemNames[static_cast<size_t>(item)]), old, now, IsSecretItem(item)});
    }
    return changes;
}
