// Stats: the run's counters; for now only its shared state, behaviour comes with the records.
#pragma once

namespace gravelock {

struct Stats {
  // Counters of the current run; the character resets them at run start.
  static inline int Kills = 0;
  static inline int Combo = 0;
  static inline int Criticals = 0;
  static inline int Buffs = 0;
  static inline int TimePlayed = 0;
  static inline int BrutesKilled = 0;
  static inline int BossesKilled = 0;
  static inline int Rooms = 0;

  static void resetStatics() {
    Kills = 0;
    Combo = 0;
    Criticals = 0;
    Buffs = 0;
    TimePlayed = 0;
    BrutesKilled = 0;
    BossesKilled = 0;
    Rooms = 0;
  }
};

}  // namespace gravelock
