/*
 * Answers GET and HEAD for the files below one folder. Answer has Resolve turn the request target
 * into a canonical path inside the root, then has Load supply the file's bytes, gzipped form and
 * tag, and last picks form, headers and status from the request's Accept-Encoding and
 * If-None-Match. Threads share loaded files through a map guarded by one mutex; an entry is not
 * altered once it is in the map, so a reply can hold its strings after the lock is released.
 */
#include "Server/Leaderboard/WebFiles.h"

#include "Server/Leaderboard/Gzip.h"
#include "Server/Leaderboard/WebPath.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

constexpr std::string_view kImmutable = "public, max-age=31536000, immutable";
// Every other file may change under the same name, so the browser asks each time, and mostly hears 304.
constexpr std::string_view kRevalidate = "no-cache";

// Goes by the last suffix, case included: "app.js.map" is JSON, while ".PNG" falls back to plain
// bytes. Answer sends "nosniff", so a browser will not guess a better type; a new kind of file
// needs a row here and a larger array size.
std::string_view ContentTypeOf(const std::filesystem::path& file) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kTypes{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".map", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".txt", "text/plain; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
        {".ttf", "font/ttf"},
        {".woff2", "font/woff2"},
    }};
    const std::string extension = file.extension().string();
    const auto* found = std::find_if(kTypes.begin(), kTypes.end(), [&](const auto& type) { return type.first == extension; });
    return found == kTypes.end() ? "application/octet-stream" : found->second;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Calls `each` with every element of a list split at `separator`, trimmed.
template <typename Each>
void ForEachListed(std::string_view list, char separator, Each each) {
    // An empty list makes no call and a trailing separator adds no element, but "a,,b" passes an
    // empty one in the middle, which callers must tolerate.
    while (!list.empty()) {
        const std::size_t end = list.find(separator);
        each(Trimmed(list.substr(0, end)));
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
}

// The q of one Accept-Encoding element from its parameters (";q=0.5"): 1 without one, 0 for one that
// cannot be read.
double Quality(std::string_view parameters) {
    // A failed from_chars leaves the 1.0 in place, so failure is tracked apart. "q=0.5" gives 0.5;
    // "q=0.5x" stops before the "x" and gives 0.
    double quality = 1.0;
    bool readable = true;
    ForEachListed(parameters, ';', [&](std::string_view parameter) {
        if (!parameter.starts_with("q=") && !parameter.starts_with("Q=")) return;
        const std::string_view number = parameter.substr(2);
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), quality);
        readable = readable && error == std::errc() && end == number.data() + number.size();
    });
    return readable ? quality : 0.0;
}

// Whether the client takes gzip: named with a non-zero q, or covered by "*" and not refused by name.
bool AcceptsGzip(std::string_view acceptEncoding) {
    // Stays unset until gzip is named, which lets an explicit refusal outrank "*": "gzip;q=0, *"
    // ends as false, while "br, *;q=0.5" ends as true.
    std::optional<bool> named;
    bool anything = false;
    ForEachListed(acceptEncoding, ',', [&](std::string_view element) {
        const std::size_t semicolon = element.find(';');
        const std::string_view coding = Trimmed(element.substr(0, semicolon));
        const bool taken = semicolon == std::string_view::npos || Quality(element.substr(semicolon + 1)) > 0.0;
        if (coding == "gzip" || coding == "x-gzip") named = named.value_or(false) || taken;
        if (coding == "*") anything = taken;
    });
    return named.value_or(anything);
}

// If-None-Match compares weakly (RFC 9110, 13.1.2): "W/" makes no difference.
bool MatchesAny(std::string_view ifNoneMatch, const std::string& etag) {
    // Tags are compared with their quotes, as ContentTag and GzipTag write them.
    bool matched = false;
    ForEachListed(ifNoneMatch, ',', [&](std::string_view tag) {
        if (tag.starts_with("W/")) tag.remove_prefix(2);
        matched = matched || tag == "*" || tag == etag;
    });
    return matched;
}

// Eight characters is the least that counts, so short name parts such as "data" or "css" do not
// pass for a content hash. Digits alone do count.
bool IsHexRun(std::string_view text) {
    return text.size() >= 8 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

// A file named for its contents ("lanedash.3fa2b7c9.wasm") or asked for with a version ("?v=…") never
// changes under that address, so the browser may keep it for good.
bool IsVersioned(const std::filesystem::path& file, std::string_view query) {
    // The name tested is the one left after links are followed, not the one requested. A bare
    // "?v=" does not count: something must follow the equals sign.
    bool versioned = false;
    ForEachListed(file.filename().string(), '.', [&](std::string_view part) { versioned = versioned || IsHexRun(part); });
    ForEachListed(query, '&', [&](std::string_view parameter) {
        versioned = versioned || (parameter.starts_with("v=") && parameter.size() > 2);
    });
    return versioned;
}

// FNV-1a over the bytes, with the length: a strong validator for one file's contents.
std::string ContentTag(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which would
    // change the tag between platforms.
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    char tag[48];
    // Both numbers are hexadecimal and the quotes belong to the tag. An empty file skips the loop
    // and gives "0-cbf29ce484222325". The longest result, 36 characters with its NUL, fits the
    // buffer.
    std::snprintf(tag, sizeof tag, "\"%zx-%016llx\"", bytes.size(), static_cast<unsigned long long>(hash));
    return tag;
}

// The two forms differ in bytes, so they may not share a strong tag. The closing quote is cut and
// put back: "5-ab" becomes "5-ab-gzip".
std::string GzipTag(const std::string& plainTag) { return plainTag.substr(0, plainTag.size() - 1) + "-gzip\""; }

std::shared_ptr<const std::string> Text(std::string_view text) { return std::make_shared<const std::string>(text); }

HttpReply NotFound() { return {404, Text("Not found\n"), {}, {}, {}}; }

// An empty file gives an empty string; nullopt means it could not be opened or read.
std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Both paths must be canonical. Whole names are compared, so with root /srv/web the file
// /srv/webold/a is outside, which a plain text prefix test would let in. Only names below the root
// are tested for a leading dot; the root's own path may contain one.
bool IsWithin(const std::filesystem::path& root, const std::filesystem::path& file) {
    const auto [inRoot, inFile] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (inRoot != root.end()) return false;
    // A link may still lead to a hidden file of the folder itself.
    return std::none_of(inFile, file.end(), [](const std::filesystem::path& name) {
        return name.string().starts_with('.');
    });
}

std::filesystem::path CanonicalFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(folder, error);
    if (error || !std::filesystem::is_directory(canonical, error)) {
        throw std::runtime_error("cannot serve the page from " + folder.string() + ": not a folder");
    }
    return canonical;
}

}  // namespace

WebFiles::WebFiles(const std::filesystem::path& folder) : root(CanonicalFolder(folder)) {}

// A missing file fails in canonical, and a folder asked for without its ending "/" fails the
// regular-file test, so both give nullopt.
std::optional<std::filesystem::path> WebFiles::Resolve(std::string_view target) const {
    const std::optional<std::filesystem::path> relative = WebFilePath(target);
    if (!relative) return std::nullopt;
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(root / *relative, error);
    if (error || !IsWithin(root, file) || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

std::shared_ptr<const WebFiles::Loaded> WebFiles::Load(const std::filesystem::path& file) {
    std::error_code error;
    // Time and size are taken before the bytes. If the file changes in between, new bytes sit
    // under an old stamp and the next request reads again; taken afterwards, old bytes could pass
    // as current.
    const auto modified = std::filesystem::last_write_time(file, error);
    const auto size = std::filesystem::file_size(file, error);
    if (error) return nullptr;
    {
        const std::lock_guard<std::mutex> hold(lock);
        const auto found = loaded.find(file);
        if (found != loaded.end() && found->second->modified == modified && found->second->size == size) {
            return found->second;
        }
    }
    // Read and packed outside the lock, so that other files are served meanwhile; two first requests
    // for one file may both do it, and either result is right.
    std::optional<std::string> bytes = ReadWhole(file);
    if (!bytes) return nullptr;
    auto fresh = std::make_shared<Loaded>();
    fresh->modified = modified;
    fresh->size = size;
    fresh->etag = ContentTag(*bytes);
    std::string packed = Gzip(*bytes);
    if (packed.size() < bytes->size()) fresh->gzipped = std::make_shared<const std::string>(std::move(packed));
    // Moved last, since the tag, the packing and the size comparison above all still need the
    // bytes.
    fresh->plain = std::make_shared<const std::string>(std::move(*bytes));
    const std::lock_guard<std::mutex> hold(lock);
    // Replaces an outdated entry; replies still holding the old one keep it alive. Nothing removes
    // entries, so memory grows with the number of different files requested. The key is the
    // canonical path, so links to one file share an entry.
    loaded[file] = fresh;
    return fresh;
}

// HEAD takes the same path as GET, body included.
HttpReply WebFiles::Answer(const HttpRequest& request) {
    if (request.method != "GET" && request.method != "HEAD") {
        HttpReply refused{405, Text("Only GET and HEAD requests are served\n"), {}, {}, {}};
        refused.allow = "GET, HEAD";
        return refused;
    }
    const std::optional<std::filesystem::path> file = Resolve(request.target);
    if (!file) return NotFound();
    const std::shared_ptr<const Loaded> contents = Load(*file);
    if (!contents) return NotFound();

    const bool gzipped = contents->gzipped && AcceptsGzip(request.acceptEncoding);
    HttpReply reply;
    reply.contentType = ContentTypeOf(*file);
    // The tag belongs to the form about to be sent, so a client that holds the plain form but now
    // takes gzip gets the full reply, not a 304.
    const std::string etag = gzipped ? GzipTag(contents->etag) : contents->etag;
    reply.headers = {{"ETag", etag},
                     {"Cache-Control", std::string(IsVersioned(*file, TargetQuery(request.target)) ? kImmutable : kRevalidate)},
                     {"X-Content-Type-Options", "nosniff"}};
    // Depends on whether a gzipped form exists, not on which is sent: without it on the plain
    // reply too, a shared cache could hand one client's form to another.
    if (contents->gzipped) reply.headers.emplace_back("Vary", "Accept-Encoding");
    if (gzipped) reply.headers.emplace_back("Content-Encoding", "gzip");
    // Comes after the headers so that a 304 also carries the tag and caching rules.
    if (!request.ifNoneMatch.empty() && MatchesAny(request.ifNoneMatch, etag)) {
        reply.status = 304;
        return reply;
    }
    reply.body = gzipped ? contents->gzipped : contents->plain;
    return reply;
}
