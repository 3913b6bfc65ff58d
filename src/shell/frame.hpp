// What the shell uses of the application frame below it, in one place.
#pragma once

#include "app/app_common_util.hpp"
#include "app/data_store.hpp"
#include "app/game_info.hpp"
#include "app/game_timer.hpp"
#include "app/scene_switch.hpp"
#include "app/sound_manager.hpp"
#include "app/util/common_util.hpp"
#include "app/util/vutil.hpp"
