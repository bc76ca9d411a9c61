// A UI showcase built in code for `--ui-test`: every atlas sprite, the three
// fill methods (animated), nine-slice panels, a masked list, a faded group,
// the nine text alignments, wrapping, shrink-to-fit, both weights and the
// Latin-1 letters, plus world canvases (a fill bar, a capacity balloon, a
// price sign) turned to the camera. It survives scene loads, so it sits over
// whatever the game shows. Called once, before the first frame.
#pragma once

namespace tt::app {

void BuildUiTestScene();

}  // namespace tt::app
