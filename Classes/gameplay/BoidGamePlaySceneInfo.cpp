// The wave table and the wave chain's bookkeeping: the 110 records, the endless lookup, the
// arena-clear test over every enemy manager of the registry, and the saves of progress.
#include "BoidGamePlaySceneInfo.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string>

#include "BoidBossManager.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "EliteEnemyManager.h"
#include "KXBossManager.h"
#include "KXDataStoreWrapper_Andr.h"
#include "KXEnemyManager.h"
#include "KXSpecWaveManager.h"
#include "KXTurretManager.h"

// Picks the record for a wave number, decides when a wave is over and writes progress to the
// store. create() copies the table into waves; each row fills a record by position, so the columns
// must keep the field order of BoidGamePlaySceneWave. setCurrentWaveIndex starts a wave and may
// set awaitingEnemies; watchArena and checkNextWaveStart drop that flag once arenaCount finds an
// enemy, and while it is set an empty arena does not count as cleared. The enemy totals come from
// the managers registered in BoidGameManager, not from this object.
int BoidGamePlaySceneInfo::realtime_playwave_count = 0;

namespace {

// Columns: elites 1-5, boid bosses 1-3, boss-wave bosses 1-3, flock 1-5, turrets 1-3,
// special formations A and B. Index = wave number - 1.
// clang-format off
const BoidGamePlaySceneWave kWaveTable[] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 1, 3, 0, 0, 0, 0, 0},  // 0
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 10, 0, 0, 0, 0, 0},  // 1
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 6, 0, 0, 0, 0, 0, 0, 0},  // 2
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 7, 0, 0, 0, 0, 0},  // 3
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},  // 4
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 8, 0, 8, 0, 0, 0, 0, 0},  // 5
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 10, 0, 9, 0, 0, 0, 0, 0},  // 6
    {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2, 3, 2, 8, 0, 0, 0, 1, 0},  // 7
    {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, 8, 6, 2, 12, 0, 0, 0, 0, 0},  // 8
    {0, 3, 3, 0, 0, 0, 1, 0, 0, 0, 0, 5, 5, 8, 3, 5, 0, 0, 0, 1, 0},  // 9
    {2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 5, 3, 0, 5, 0, 0, 0, 0, 0},  // 10
    {0, 0, 1, 2, 2, 0, 0, 0, 0, 0, 0, 3, 3, 5, 0, 3, 0, 0, 0, 0, 0},  // 11
    {2, 2, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 2, 3, 0, 0, 0, 0, 0},  // 12
    {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 3, 5, 8, 2, 8, 0, 0, 0, 1, 0},  // 13
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 1, 0, 0, 1, 0, 0, 0, 0, 0},  // 14
    {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 5, 16, 2, 5, 0, 0, 0, 1, 0},  // 15
    {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 5, 16, 2, 5, 0, 0, 0, 1, 0},  // 16
    {0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 2, 0, 10, 3, 10, 0, 0, 0, 0, 0},  // 17
    {1, 3, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 10, 10, 3, 12, 0, 0, 0, 0, 0},  // 18
    {4, 3, 3, 3, 3, 1, 0, 0, 0, 0, 0, 4, 4, 4, 4, 12, 0, 0, 0, 2, 1},  // 19
    {2, 2, 2, 3, 0, 0, 0, 0, 0, 0, 0, 5, 5, 3, 3, 5, 0, 0, 0, 0, 0},  // 20
    {0, 2, 2, 2, 3, 0, 0, 0, 0, 0, 0, 3, 3, 5, 3, 3, 0, 0, 0, 0, 1},  // 21
    {2, 3, 2, 2, 2, 0, 0, 0, 0, 0, 0, 5, 5, 5, 3, 3, 0, 0, 0, 0, 0},  // 22
    {5, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 5, 5, 0, 0, 8, 0, 0, 0, 2, 0},  // 23
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 1, 2, 0, 0, 0, 0, 0, 2, 0},  // 24
    {2, 3, 1, 3, 0, 0, 0, 0, 0, 0, 0, 2, 5, 8, 0, 10, 0, 0, 0, 0, 1},  // 25
    {0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 5, 8, 0, 20, 0, 0, 0, 0, 1},  // 26
    {6, 3, 0, 0, 5, 0, 0, 0, 0, 0, 0, 2, 15, 2, 3, 1, 0, 0, 0, 1, 1},  // 27
    {0, 6, 0, 6, 2, 0, 0, 0, 0, 0, 0, 0, 2, 15, 5, 12, 0, 0, 0, 1, 1},  // 28
    {1, 5, 2, 3, 2, 0, 0, 1, 0, 0, 0, 1, 4, 4, 4, 8, 0, 0, 0, 2, 1},  // 29
    {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 2, 5, 6, 0, 0, 0, 2, 0},  // 30
    {1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 12, 10, 2, 6, 0, 0, 0, 0, 0},  // 31
    {0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0, 1, 2, 13, 1, 12, 0, 0, 0, 1, 1},  // 32
    {3, 0, 5, 0, 3, 0, 1, 0, 0, 0, 0, 1, 13, 2, 6, 1, 0, 0, 0, 2, 0},  // 33
    {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1},  // 34
    {0, 2, 2, 2, 2, 1, 0, 0, 0, 0, 0, 8, 8, 6, 0, 10, 0, 0, 0, 0, 0},  // 35
    {0, 1, 2, 3, 2, 0, 0, 1, 0, 0, 0, 3, 10, 9, 5, 12, 0, 0, 0, 2, 1},  // 36
    {3, 6, 3, 4, 0, 0, 0, 0, 0, 0, 0, 3, 6, 9, 8, 12, 0, 0, 0, 2, 2},  // 37
    {3, 2, 3, 4, 2, 1, 1, 0, 0, 0, 0, 3, 8, 8, 6, 8, 0, 0, 0, 3, 0},  // 38
    {3, 3, 3, 3, 3, 0, 0, 0, 1, 0, 0, 3, 10, 8, 6, 10, 0, 0, 0, 3, 2},  // 39
    {3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 3, 10, 8, 5, 9, 0, 0, 0, 2, 0},  // 40
    {3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 3, 5, 8, 2, 9, 0, 0, 0, 2, 0},  // 41
    {0, 3, 3, 0, 1, 1, 0, 0, 0, 0, 0, 3, 5, 6, 3, 1, 0, 0, 0, 0, 2},  // 42
    {3, 6, 3, 3, 1, 0, 0, 0, 0, 0, 0, 3, 5, 6, 4, 1, 0, 0, 3, 1, 0},  // 43
    {0, 0, 1, 1, 1, 0, 0, 0, 0, 2, 0, 2, 2, 2, 2, 1, 2, 0, 0, 0, 1},  // 44
    {3, 6, 2, 2, 3, 0, 1, 0, 0, 0, 0, 2, 8, 8, 3, 8, 3, 4, 0, 2, 0},  // 45
    {0, 5, 4, 0, 4, 0, 0, 0, 0, 0, 0, 3, 10, 9, 4, 8, 4, 5, 0, 0, 2},  // 46
    {0, 5, 4, 0, 4, 1, 1, 0, 0, 0, 0, 3, 10, 9, 4, 8, 5, 5, 0, 2, 1},  // 47
    {3, 5, 4, 0, 4, 2, 0, 0, 0, 0, 0, 3, 10, 7, 2, 9, 4, 4, 3, 2, 1},  // 48
    {3, 4, 3, 3, 3, 1, 1, 1, 0, 0, 0, 3, 11, 7, 2, 9, 4, 4, 4, 0, 3},  // 49
    {4, 5, 3, 3, 3, 0, 0, 0, 0, 0, 0, 3, 19, 5, 5, 12, 5, 5, 0, 0, 0},  // 50
    {3, 6, 3, 3, 0, 0, 0, 0, 0, 0, 0, 3, 6, 6, 4, 12, 4, 4, 0, 1, 0},  // 51
    {4, 6, 3, 3, 1, 0, 0, 1, 0, 0, 0, 0, 6, 12, 5, 12, 3, 3, 2, 2, 0},  // 52
    {4, 5, 3, 5, 3, 1, 2, 0, 0, 0, 0, 0, 6, 12, 5, 12, 5, 5, 0, 0, 0},  // 53
    {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 54
    {5, 5, 3, 5, 5, 0, 0, 0, 0, 0, 0, 3, 9, 9, 7, 11, 4, 4, 0, 0, 0},  // 55
    {5, 5, 3, 5, 1, 0, 0, 0, 0, 0, 0, 3, 9, 12, 6, 12, 4, 4, 5, 0, 0},  // 56
    {0, 5, 3, 5, 5, 2, 0, 0, 0, 0, 0, 3, 9, 10, 6, 12, 4, 4, 0, 3, 0},  // 57
    {5, 5, 3, 5, 2, 0, 0, 0, 0, 0, 0, 3, 9, 10, 10, 12, 4, 4, 0, 3, 0},  // 58
    {5, 5, 3, 2, 5, 0, 1, 1, 0, 0, 0, 3, 9, 10, 5, 12, 4, 4, 2, 3, 0},  // 59
    {3, 10, 3, 5, 5, 0, 0, 0, 0, 0, 0, 3, 13, 10, 5, 20, 0, 8, 0, 3, 0},  // 60
    {3, 10, 3, 5, 5, 0, 0, 0, 0, 0, 0, 3, 16, 10, 4, 10, 8, 0, 0, 0, 3},  // 61
    {0, 15, 4, 5, 6, 0, 0, 0, 0, 0, 0, 3, 16, 10, 4, 10, 8, 0, 0, 2, 0},  // 62
    {0, 9, 4, 5, 3, 2, 1, 0, 0, 0, 0, 3, 16, 13, 4, 16, 4, 4, 0, 2, 1},  // 63
    {0, 0, 0, 0, 1, 0, 0, 0, 0, 3, 0, 3, 2, 2, 2, 2, 2, 2, 0, 0, 0},  // 64
    {2, 3, 3, 2, 2, 0, 0, 0, 0, 0, 0, 3, 12, 10, 2, 13, 4, 4, 0, 4, 1},  // 65
    {2, 3, 6, 8, 6, 0, 0, 0, 0, 0, 0, 3, 8, 8, 2, 13, 4, 4, 0, 0, 1},  // 66
    {2, 3, 5, 5, 5, 0, 0, 2, 0, 0, 0, 3, 15, 8, 2, 26, 4, 4, 0, 2, 0},  // 67
    {2, 13, 5, 3, 5, 0, 0, 0, 0, 0, 0, 3, 12, 15, 2, 12, 4, 4, 5, 1, 0},  // 68
    {2, 7, 5, 3, 3, 1, 1, 1, 0, 0, 0, 3, 11, 11, 5, 12, 4, 4, 2, 1, 0},  // 69
    {2, 7, 5, 3, 3, 0, 0, 0, 0, 0, 0, 3, 13, 12, 5, 16, 4, 4, 1, 2, 0},  // 70
    {13, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 11, 11, 5, 11, 3, 3, 0, 1, 0},  // 71
    {2, 5, 13, 0, 0, 0, 0, 1, 0, 0, 0, 3, 12, 0, 4, 6, 2, 2, 2, 0, 0},  // 72
    {2, 2, 2, 13, 0, 0, 0, 0, 0, 0, 0, 3, 12, 0, 4, 6, 2, 2, 2, 0, 0},  // 73
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 74
    {2, 2, 2, 4, 3, 2, 1, 1, 0, 0, 0, 3, 12, 6, 2, 11, 3, 3, 2, 2, 0},  // 75
    {5, 5, 5, 5, 5, 0, 0, 0, 0, 0, 0, 3, 12, 6, 15, 11, 5, 5, 0, 2, 0},  // 76
    {3, 3, 4, 4, 5, 0, 0, 0, 0, 0, 0, 13, 9, 8, 6, 11, 5, 0, 0, 2, 0},  // 77
    {3, 3, 4, 5, 5, 1, 1, 0, 1, 0, 0, 3, 9, 8, 6, 11, 5, 5, 2, 4, 2},  // 78
    {3, 3, 4, 5, 5, 0, 0, 0, 0, 0, 0, 3, 11, 11, 7, 15, 12, 2, 0, 0, 0},  // 79
    {3, 3, 4, 5, 5, 0, 0, 0, 0, 0, 0, 3, 11, 11, 7, 15, 4, 12, 0, 2, 0},  // 80
    {0, 3, 5, 7, 5, 0, 0, 0, 0, 0, 0, 3, 6, 11, 8, 8, 4, 4, 4, 0, 3},  // 81
    {0, 7, 5, 6, 6, 0, 1, 0, 0, 0, 0, 13, 6, 11, 9, 8, 4, 5, 0, 4, 0},  // 82
    {2, 8, 1, 1, 2, 0, 0, 0, 0, 0, 0, 5, 12, 11, 9, 16, 5, 5, 0, 0, 5},  // 83
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 2, 2, 2, 0, 0, 0, 0, 0, 0, 1},  // 84
    {2, 8, 1, 1, 5, 0, 0, 0, 0, 0, 0, 2, 9, 6, 6, 15, 5, 5, 0, 2, 0},  // 85
    {2, 8, 1, 1, 5, 0, 0, 0, 0, 0, 0, 2, 15, 8, 6, 17, 10, 10, 6, 0, 0},  // 86
    {2, 8, 1, 1, 5, 1, 2, 1, 0, 0, 0, 2, 12, 8, 2, 15, 6, 6, 3, 0, 0},  // 87
    {2, 8, 1, 1, 3, 0, 1, 1, 1, 0, 0, 2, 11, 5, 2, 10, 6, 6, 2, 4, 0},  // 88
    {2, 8, 3, 5, 5, 0, 0, 0, 0, 0, 0, 6, 15, 5, 6, 10, 6, 6, 2, 3, 1},  // 89
    {2, 2, 3, 8, 2, 0, 1, 0, 0, 0, 0, 6, 5, 5, 5, 10, 6, 6, 3, 3, 1},  // 90
    {2, 2, 3, 8, 2, 1, 0, 0, 0, 0, 0, 6, 5, 5, 10, 10, 6, 6, 8, 3, 0},  // 91
    {2, 2, 3, 2, 2, 0, 0, 1, 0, 0, 0, 6, 5, 10, 6, 10, 8, 8, 3, 3, 2},  // 92
    {2, 10, 3, 2, 2, 0, 0, 0, 0, 0, 0, 5, 19, 15, 6, 18, 6, 6, 0, 3, 0},  // 93
    {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 94
    {2, 6, 3, 6, 2, 0, 3, 0, 0, 0, 0, 5, 16, 13, 6, 12, 8, 8, 2, 3, 1},  // 95
    {2, 6, 3, 6, 2, 2, 3, 0, 0, 0, 0, 5, 13, 13, 6, 11, 10, 8, 2, 3, 2},  // 96
    {2, 6, 3, 5, 3, 2, 2, 1, 0, 0, 0, 5, 15, 13, 6, 15, 10, 8, 0, 3, 1},  // 97
    {2, 6, 3, 5, 3, 2, 1, 1, 1, 0, 0, 5, 15, 13, 6, 15, 10, 10, 2, 5, 1},  // 98
    {2, 5, 3, 5, 3, 2, 1, 2, 1, 0, 0, 5, 15, 13, 7, 16, 10, 10, 4, 6, 2},  // 99
    {0, 2, 0, 2, 2, 0, 0, 0, 0, 0, 0, 20, 2, 2, 2, 10, 2, 2, 0, 2, 0},  // 100
    {0, 2, 0, 2, 2, 0, 0, 0, 0, 0, 0, 3, 20, 2, 2, 10, 2, 2, 0, 2, 0},  // 101
    {0, 2, 0, 2, 2, 0, 0, 0, 0, 0, 0, 3, 5, 18, 2, 10, 2, 2, 0, 2, 0},  // 102
    {0, 2, 0, 2, 2, 0, 0, 2, 0, 0, 0, 3, 5, 18, 2, 10, 2, 2, 0, 2, 0},  // 103
    {2, 2, 2, 2, 2, 0, 0, 0, 0, 4, 0, 3, 3, 3, 2, 2, 0, 0, 0, 0, 0},  // 104
    {0, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 3, 3, 3, 2, 5, 18, 2, 0, 0, 0},  // 105
    {0, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 3, 3, 3, 2, 5, 2, 18, 0, 0, 0},  // 106
    {2, 18, 2, 2, 2, 0, 0, 0, 0, 0, 0, 3, 3, 3, 2, 5, 2, 2, 0, 0, 0},  // 107
    {2, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0, 3, 3, 3, 2, 15, 2, 2, 2, 5, 0},  // 108
    {2, 5, 2, 2, 2, 1, 0, 2, 1, 0, 0, 3, 3, 3, 2, 15, 2, 2, 2, 6, 0},  // 109
};
// clang-format on
static_assert(std::size(kWaveTable) == 110, "the wave table holds 110 records");

// Numbers go to the store as decimal text. The store call takes the value first and the key
// second, the reverse of this helper's own order.
void saveInt(const char* key, int value) {
    KXDataStoreWrapper_Andr::instance()->saveStringToNSDictionary(std::to_string(value), key);
}

// Frames a started wave may show no enemy before the log says none could be created.
constexpr int kEmptyWaveReportFrames = 60;

// Whether a record makes any manager create an enemy at the wave's start. The special
// formations come later, on their own timer, and do not count.
bool asksForEnemies(const BoidGamePlaySceneWave& w) {
    // One sum over the 19 counts is enough because the table has no negative entry that could
    // cancel another. The fifth record, for example, gives 1 boss and 3 flock enemies, so 4 > 0. A
    // record with nothing but special formations would give 0 and its wave would not be held back.
    return w.eliteType1Count + w.eliteType2Count + w.eliteType3Count + w.eliteType4Count + w.eliteType5Count +
               w.bossType1Count + w.bossType2Count + w.bossType3Count + w.kxBossType1Count + w.kxBossType2Count +
               w.kxBossType3Count + w.flockType1Count + w.flockType2Count + w.flockType3Count + w.flockType4Count +
               w.flockType5Count + w.turretType1Count + w.turretType2Count + w.turretType3Count >
           0;
}

// Sprites held by a manager's batch; a batch that could not be made holds none.
[[maybe_unused]] int batchCount(const eng::Node* batch) {
    // The null test lets arenaCount pass a manager's batch straight in; a missing batch then adds
    // nothing and cannot block the wave chain.
    return batch ? static_cast<int>(batch->getChildrenCount()) : 0;
}

}  // namespace

// The caller receives a plain heap object and has to delete it. The table is filled here and not
// in the constructor, so this is the way to get an object that is ready for lookups.
BoidGamePlaySceneInfo* BoidGamePlaySceneInfo::create() {
    auto* info = new (std::nothrow) BoidGamePlaySceneInfo();
    if (!info) return nullptr;
    info->initWaveInfo();
    return info;
}

// Leaves waves empty. Until initWaveInfo has run, getWaveAtIndex has no record to return.
BoidGamePlaySceneInfo::BoidGamePlaySceneInfo() = default;

// Replaces the contents of waves, so a second call again leaves 110 records and undoes edits made
// through getWaveAtIndex. The saved progress and the awaiting and cleared flags are left alone.
void BoidGamePlaySceneInfo::initWaveInfo() {
    waves.assign(std::begin(kWaveTable), std::end(kWaveTable));
    currentWaveIndex = 0;
}

// Takes an index from 0, one less than the wave number shown to the player. The pointer leads into
// waves itself: writing through it changes the table for later lookups, and it must not be kept
// across a change to the vector's size.
BoidGamePlaySceneWave* BoidGamePlaySceneInfo::getWaveAtIndex(int i) {
    const int n = getWaveCount();
    const int last = n - 1;
    if (i > last) {
        // Past the end the later half repeats: records n-51 .. n-2 with a period of 50.
        const int j = (i - last) % kEndlessPeriod + n - (kEndlessPeriod + 1);
        // With 110 records, last is 109 and the expression is (i - 109) % 50 + 59. Index 110 gives
        // 1 + 59 = 60, index 158 gives 49 + 59 = 108, and index 159 wraps to 0 + 59 = 59. The
        // final record, 109, is therefore met once and not repeated. A table shorter than 51
        // records would make j negative, so keep it longer than kEndlessPeriod.
        return &waves[static_cast<std::size_t>(j <= last ? j : last)];
    }
    // A negative index falls back to the first record.
    return &waves[static_cast<std::size_t>(std::max(i, 0))];
}

// The number counts from 1 for a started wave, while records count from 0. For n = 5 the wave in
// play becomes 5, the store receives 4, and record 4 decides whether enemies are to be awaited.
// For n = 0 no wave has been completed, so 0 is saved.
void BoidGamePlaySceneInfo::setCurrentWaveIndex(int n) {
    currentWaveIndex = n > kMaxWaveIndex ? kMaxWaveIndex : n;
    // The saved value is the wave before the one now starting, and is not clamped.
    saveInt(kKeyLastCompletedWave, n > 0 ? n - 1 : 0);
    // The record of the wave now starting is the one before the new number.
    awaitingEnemies = m_watched && asksForEnemies(*getWaveAtIndex(n > 0 ? n - 1 : 0));
    // Each wave gets its own 60 frames. Without the reset the counter could already be past 60,
    // and the equality test in watchArena would not match for this wave.
    m_framesAwaiting = 0;
}

// The flag is set before the early return, so even a call between waves arms the hold for the next
// setCurrentWaveIndex. A wave started before the first call is not held back.
void BoidGamePlaySceneInfo::watchArena() {
    m_watched = true;
    if (!awaitingEnemies) return;
    // One enemy seen is enough to end the wait for the whole wave, even if other managers created
    // nothing. From then on the plain count decides.
    if (arenaCount() > 0) {
        awaitingEnemies = false;
        return;
    }
    // Every manager creates its part of a wave within a frame of the start; a second is ample.
    if (++m_framesAwaiting == kEmptyWaveReportFrames)
        eng::logOnce("Wave %d: none of its enemies could be created; it does not count as cleared and is not saved",
                     currentWaveIndex);
}

// Works out the answer afresh on each call, so waveCleared can go back to false when a new wave
// fills the arena. The first wave asks for 10 enemies: before they appear the count is 0 but
// awaitingEnemies is true, so it is not cleared; once one is seen the flag drops, and the next
// count of 0 clears the wave.
bool BoidGamePlaySceneInfo::checkNextWaveStart() {
    const int count = arenaCount();
    // Dropped here as well as in watchArena, so the result does not depend on which of the two
    // runs first in a frame.
    if (count > 0) awaitingEnemies = false;
    waveCleared = (count == 0 && !awaitingEnemies);
    return waveCleared;
}

// A manager that is not registered counts as having no enemies. A new kind of enemy has to be
// added here, or waves will clear while it is still alive.
int BoidGamePlaySceneInfo::arenaCount() {
    int count = 0;
    // The flock is taken from its manager's own counter, not from batch children. That counter
    // must go down for each flock enemy that leaves, or the wave cannot clear.
    if (BoidGameManager::m_pEnemyManager) count += BoidGameManager::m_pEnemyManager->m_flockCount;
    // From here on every child of a batch counts as an enemy, so an extra sprite put into one of
    // these batches holds the wave back until it is removed.
    if (BoidGameManager::m_eliteManager) count += batchCount(BoidGameManager::m_eliteManager->m_eliteBatch);
    if (BoidGameManager::m_boidBossManager) count += batchCount(BoidGameManager::m_boidBossManager->m_bodyBatch);
    if (BoidGameManager::m_kxBossManager) count += batchCount(BoidGameManager::m_kxBossManager->m_bodyBatch);
    if (BoidGameManager::m_kxTurretManager) count += batchCount(BoidGameManager::m_kxTurretManager->m_turretBatch);
    // Formation ships and their arrow markers both hold the wave back.
    if (BoidGameManager::m_specWaveManager) count += batchCount(BoidGameManager::m_specWaveManager->m_specBatch);
    return count;
}

// Each ship type has its own keys, so saving one leaves the other's progress untouched. With no
// ship, or a type other than 1 or 2, nothing is written.
void BoidGamePlaySceneInfo::savePlayerData() {
    const BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
    if (!ship) return;
    // The six bullet levels share one array: entries 0 to 2 belong to type 1 and 3 to 5 to type 2.
    // Renaming a key would cut the game off from values already saved under it.
    if (ship->m_type == 1) {
        saveInt("bullettypeindex1", ship->m_maxBulletType);
        saveInt("bulletlevel1l1", ship->m_typeLevels[0]);
        saveInt("bulletlevel1l2", ship->m_typeLevels[1]);
        saveInt("bulletlevel1l3", ship->m_typeLevels[2]);
        saveInt("missilelevel", ship->m_missileLevel);
    } else if (ship->m_type == 2) {
        saveInt("bullettypeindex2", ship->m_maxBulletType);
        saveInt("bulletlevel2l1", ship->m_typeLevels[3]);
        saveInt("bulletlevel2l2", ship->m_typeLevels[4]);
        saveInt("bulletlevel2l3", ship->m_typeLevels[5]);
        saveInt("missilelevel2", ship->m_missileLevel2);
    }
}

// While wave 5 is in play its start has stored only 4; this call raises that to 5, so leaving
// before wave 6 starts does not lose the cleared wave. Call it only once the wave is cleared,
// since it makes no check itself.
void BoidGamePlaySceneInfo::saveCompletedWave() { saveInt(kKeyLastCompletedWave, currentWaveIndex); }

// With no ship the score saved earlier stays in the store.
void BoidGamePlaySceneInfo::submitScoreToGameCenter() {
    if (BoidGameManager::m_pPlayer) saveInt(kKeySavedScore, BoidGameManager::m_pPlayer->m_score);
}
