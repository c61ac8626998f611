#pragma once

#include <QFont>
#include <QString>
#include <string>

#include "ui/appearance.h"

namespace desktop::qt {

// The installed family that stands in for a font family of the forms:
// the metric-compatible Liberation fonts for the classic Windows faces.
QString FamilyFor(const std::string& family);

QFont QtFont(const ui::Font& font);

}  // namespace desktop::qt
