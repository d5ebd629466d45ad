// Reading the level-up dialog's two offers from the game window, as the run
// does during each level-up's cheat wait: only pixels are read, nothing is
// sent. What rests on public facts about the game: the dialog's offers are
// 44 by 44 frames of the skill animation (the pictures of our icon files),
// clicked at (351, 413) and (449, 413) of an 800 by 600 screen, a lone offer
// drawn midway between them; a larger window shows that screen centred.
// The frames' corners are not public: each is looked for a few pixels around
// the corner of a frame centred on its click point.
#pragma once

#include "game/game_port.h"
#include "game/screen_offset.h"
#include "run/run_services.h"
#include "skills/icon_set.h"

namespace vetlomar::run {

inline constexpr int kOfferClickY = 413;
inline constexpr int kOfferClickX[2] = {351, 449};
// How far from the expected corner, on each axis, a frame is looked for.
inline constexpr int kOfferSearch = 4;

// One read of the client area that covers all three places with their
// margins, around the screen at `offset`; then each place named by the icon
// matcher (skills/icon_match.h). The two side places first; the middle only
// when neither shows an offer: a lone offer is one named there, with both
// sides naming nothing. Not read when one side is named and the other is
// not (half a dialog says nothing sure of the other offer), nor when the
// window system cannot read the area in one transfer: point by point it
// would cost a good part of a second at every level-up.
DialogOffers ReadDialogOffers(game::GamePort& port, game::DcHandle dc, game::ScreenOffset offset,
                              const skills::IconFiles& icons);

}  // namespace vetlomar::run
