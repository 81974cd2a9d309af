#pragma once
// A record in which every lot of a lab is bought: the fully built lab of pictures, benchmarks and
// the screens' key moments. Lots the record already holds are left as they are.
#include "game/data/LabLayout.hpp"
#include "game/data/UserData.hpp"

namespace game {

void MarkEveryLotBought(UserData& user, const LabLayout& layout);

}  // namespace game
