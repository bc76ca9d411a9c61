// The paint check (`threadtill --paint-check`): a window-only self test of
// surface painting on the real GL path. A plane fills the view; a few frames
// in, one red spot is painted on its centre; after the last frame the
// picture is read back: the centre must be red and a far corner must keep
// the plane's own colour. Built once before the first frame; the check runs
// after the last frame is drawn, before the buffer swap.
#pragma once

namespace tt::app {

void BuildPaintCheckScene();
// Logs what it read; false (with an error line) when the spot is not there.
bool CheckPaintedFrame(int widthPx, int heightPx);

}  // namespace tt::app
