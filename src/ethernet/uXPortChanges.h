#pragma once

#include "ethernet/uXPortSens.h"
#include "shell/uAuditTrail.h"

// Whether an item holds a password or an SNMP community: its values are
// never shown nor kept, only that it changed.
bool IsSecretItem(int item);

// The items whose texts differ between two states of an Ethernet sensor's
// configuration, by item name ("xiDeviceName"), in item order. An item one
// state has and the other has not counts as changed.
TAuditFields RecordChanges(const TXPortSens &before, const TXPortSens &after);
