#pragma once

namespace tessaline::bench {

// The one application object the widget benchmarks need, on Qt's offscreen platform unless
// QT_QPA_PLATFORM names another. Made on the first call and left to the end of the process:
// destroyed among the exit handlers after a window was shown, it crashes in Qt's own input
// devices.
void EnsureApplication();

} // namespace tessaline::bench
