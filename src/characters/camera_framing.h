// CameraFraming: where the play camera stands. It comes as close as the
// floor's width allows but never farther than a readable distance (so a
// phone in portrait follows her across a floor wider than the screen), the
// view follows her sideways without running past the floor's side edges,
// never past its front and back edges while there is floor to show, and the
// floor's ends stay clear of the screen's HUD bands. The followed character
// stays inside the safe rows. Pure math over the camera's fixed pitch and
// vertical field of view; the camera looks along +Z tilted down, never turned.
#pragma once
#include "engine/math.h"

namespace tt {

struct CameraFramingInput {
    float pitchDegrees = 60.0f;        // below the horizon
    float verticalFovDegrees = 40.0f;  // the whole vertical angle
    float aspect = 9.0f / 16.0f;       // width / height
    Vec2 boundsMin{-5.0f, -5.0f};      // floor x, z
    Vec2 boundsMax{5.0f, 5.0f};
    Vec3 target{0.0f};
    // What she walks toward (a guidance marker): the view leans towards it
    // by lookAheadShare of the way, as far as she keeps inside the safe area.
    Vec3 lookAhead{0.0f};
    float lookAheadShare = 0.0f;
    float minDistance = 6.0f;  // never closer than this to the point it looks at
    float maxDistance = 0.0f;  // never farther (what stays readable); 0: no cap
    float safeBottom = 0.1f;   // share of the screen height below the target's feet at least
    float safeTop = 0.2f;      // share above them at least (room for her and her stack)
    float hudBottom =
        0.0f;             // share of the screen a bottom strip covers: the floor's front edge stays above it
    float hudTop = 0.0f;  // share the top HUD covers: the floor's back edge stays below it
    bool operator==(const CameraFramingInput&) const = default;
};

struct CameraFrame {
    Vec3 position{0.0f};
    Vec3 focus{0.0f};       // the ground point at the screen centre
    float distance = 0.0f;  // from the camera to focus
    float nearZ = 0.0f;     // ground z at the bottom edge of the screen
    float farZ = 0.0f;      // ground z at the top edge
};

class CameraFraming {
public:
    static CameraFrame Frame(const CameraFramingInput& in);
    // Ground z under the screen row at heightShare (0 bottom, 1 top) for a
    // camera at distance from a focus at z = 0.
    static float GroundZAt(const CameraFramingInput& in, float distance, float heightShare);
};

}  // namespace tt
