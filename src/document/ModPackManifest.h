#pragma once

#include "document/ModPack.h"

#include <QByteArray>

namespace tessaline {

// manifest.json, the pack's table of contents (docs/mod-packs.md): everything but the
// pictures' bytes, which are entries of their own.
QByteArray ModPackManifestJson(const ModPack& pack);

// The pack a manifest describes, each graphic's Png left empty. Throws Error saying which
// field is wrong and why ("graphics[2].occurrence: not a whole number from 0 to 99999"),
// for a manifest of a later format version, and for two items that stand for one graphic
// or one entry.
ModPack ReadModPackManifest(const QByteArray& json);

} // namespace tessaline
