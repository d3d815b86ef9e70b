// The data of a drag of lines within or between the two tape lists: the
// program's own MIME type naming the list the drag started from. The process
// is named too, so that lines dragged from another running copy of the
// program (whose lists this one cannot reach) are refused.
#pragma once

#include <optional>

#include "ui/menus.h"

class QMimeData;

namespace qtui {

// The MIME type of a drag of lines.
inline constexpr const char* LineDragMime = "application/x-vemblo-tape-lines";

// The data of a drag that starts in the list of side (TMenu::Left or Right);
// the caller owns it until it hands it to a QDrag.
QMimeData* LineDragData(TMenu side);

// The side of the list a drag of lines started from; nothing for any other
// data, or for a drag that started in another process.
std::optional<TMenu> LineDragSource(const QMimeData& data);

}  // namespace qtui
