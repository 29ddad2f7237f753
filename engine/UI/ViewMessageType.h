#pragma once

namespace Engine {

// What a view message tells its listeners: the view began to show, or to hide. Exactly one message
// goes out for each real change; showing a shown view or hiding a hidden one sends nothing.
enum class ViewMessageType { Show = 1, Hide = 2 };

}  // namespace Engine
