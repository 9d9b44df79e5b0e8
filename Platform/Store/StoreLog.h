#pragma once

#include <functional>
#include <string>

enum class StoreLogLevel { Info, Error };

// Where the store reports what went wrong with its file. An empty sink writes to stderr.
using StoreLogSink = std::function<void(StoreLogLevel, const std::string&)>;
