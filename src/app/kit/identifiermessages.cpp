/*
 * Builds the two identifier messages: the rule breach, with the converted text and the plain rule
 * under it, or the in-use notice with the identifier decoded from bytes.
 */
#include "kit/identifiermessages.h"

#include "kit/bytetext.h"
#include "identifierrule.h"

QString IdentifierRefusal(const QString& converted) {
    return QStringLiteral("* Error: OutOfBounds/Invalid(") + converted +
           QStringLiteral(") > sWeaponIdentifier (A..Z, 0..9, 1 - 14)\n") +
           FromBytes(weapondata::IdentifierRuleText);
}

QString IdentifierInUse(const std::string& identifier) {
    return QStringLiteral("The identifier \"") + FromBytes(identifier) +
           QStringLiteral("\" is already in use.");
}
