-- wrk script: a mix of score uploads and top-ten reads against lanedash-leaderboard.
-- Codes and the share of adds come from the environment (the defaults are the built-in local codes):
--   LANEDASH_LEADERBOARD_WRITE_CODE, LANEDASH_LEADERBOARD_READ_CODE, ADD_PERCENT (default 50),
--   PACE_MS: a pause before each request of a connection, to hold a steady rate (default 0: flat out)
local privateCode = os.getenv("LANEDASH_LEADERBOARD_WRITE_CODE") or "local-lanedash-write-code-not-for-servers-01"
local publicCode = os.getenv("LANEDASH_LEADERBOARD_READ_CODE") or "10ca1ead0000000000000001"
local addPercent = tonumber(os.getenv("ADD_PERCENT") or "50")
local paceMs = tonumber(os.getenv("PACE_MS") or "0")

function init(args)
  math.randomseed(os.time() + tonumber(tostring({}):sub(8), 16))
end

function request()
  if math.random(100) <= addPercent then
    -- 5,000 players, some with a space in the name, posting scores up to a million
    local name = "player+" .. math.random(5000)
    return wrk.format("GET", "/lb/" .. privateCode .. "/add/" .. name .. "/" .. math.random(1000000))
  end
  return wrk.format("GET", "/lb/" .. publicCode .. "/pipe/0/10")
end

function delay()
  return paceMs
end

function done(summary, latency, requests)
  io.write(string.format("requests %d, %.0f/s; latency p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n",
    summary.requests, summary.requests / (summary.duration / 1e6),
    latency:percentile(50) / 1000, latency:percentile(90) / 1000, latency:percentile(99) / 1000,
    latency.max / 1000))
  io.write(string.format("socket errors: connect %d, read %d, write %d, timeout %d; non-2xx %d\n",
    summary.errors.connect, summary.errors.read, summary.errors.write, summary.errors.timeout,
    summary.errors.status))
end
