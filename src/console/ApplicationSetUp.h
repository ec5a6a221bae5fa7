// The application object's names, icon and font, set once before the main window is made.
#pragma once

namespace console {

void SetUpApplication();

} // namespace console
