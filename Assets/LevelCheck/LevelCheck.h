#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

// lanedash --check-levels [DIR]: proves that every level part in the folder (the parts the streamer
// draws from) and in its "start" folder (the parts a run begins with) can be passed, alone and
// joined to every part the streamer may put after it, at gears 1, 7 and 13 from every lane the
// runner may enter in. Each is searched with the real runner in a world of its own (see
// PassageSearch). Prints one line per part, gear and lane to `out`, and one line per impassable
// part or pair to `problems`. Returns 0 when all can be passed, 1 when one cannot or a file cannot
// be read, 2 when the folder holds no level part.
// `onlyFrom` names one part (the file's stem): then only it is checked alone, and only pairs
// that it begins, so that a check can be shared out.
int CheckLevels(const std::filesystem::path& folder, std::ostream& out, std::ostream& problems,
                const std::string& onlyFrom = {});
