// tbox's parts that read what a script gives it: the command line (the input cut at zero bytes
// into arguments, each in a heap block of its exact size), the same bytes as the gauge's input
// in pieces of a size the first byte picks, and as a NEWT_COLORS value. Whatever comes, a parse
// is a box with the arguments it needs or a one-line fault, and the gauge gets percentages
// between 0 and 100.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "answer.h"
#include "command_line.h"
#include "gauge_feed.h"
#include "newt_colors.h"

namespace {

#define check(ok) \
    ((ok) ? (void)0 : (std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #ok), std::abort()))

constexpr std::size_t kMostArguments = 200;

struct Checked : tbox::GaugeFeed::Sink {
    void percent(int value) override { check(value >= 0 && value <= 100); }
    void text(const char* text) override {
        check(std::strlen(text) <= tbox::GaugeFeed::kTextLimit);
    }
};

void command_line(const std::uint8_t* data, std::size_t size) {
    std::vector<std::vector<char>> blocks;
    blocks.push_back({'t', 'b', 'o', 'x', 0});
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size && blocks.size() < kMostArguments; ++i) {
        if (i < size && data[i] != 0) continue;
        blocks.emplace_back(data + start, data + i);
        blocks.back().push_back(0);
        start = i + 1;
    }
    std::vector<const char*> argv;
    for (auto& b : blocks) argv.push_back(b.data());
    argv.push_back(nullptr);

    tbox::Command command;
    char error[tbox::kErrorSize];
    tbox::Parsed parsed =
        tbox::parse(static_cast<int>(argv.size() - 1), argv.data(), command, error);
    check(std::strchr(error, '\n') == nullptr);
    if (parsed == tbox::Parsed::kError) check(error[0] != 0);
    if (parsed != tbox::Parsed::kRun) return;
    check(command.box != tbox::Box::kNone && command.text != nullptr);
    bool lists = command.box == tbox::Box::kMenu || command.box == tbox::Box::kChecklist ||
                 command.box == tbox::Box::kRadiolist;
    check(lists == (command.itemCount > 0));
    std::vector<char> checked(static_cast<std::size_t>(command.itemCount) + 1, 1);
    for (int i = 0; i < command.itemCount; ++i) {
        check(command.items[i].tag != nullptr);
        check((command.items[i].text == nullptr) == command.noItem);
    }
    if (command.itemCount > 0) {
        tbox::Answer answer;
        tbox::checked_tags(command.items, reinterpret_cast<const bool*>(checked.data()),
                           command.itemCount, command.separateOutput, answer);
        check(answer.failed() || answer.size() > 0);
    }
    if (char* text = tbox::with_line_breaks(command.text)) {
        check(std::strlen(text) <= std::strlen(command.text));
        delete[] text;
    }
}

void gauge_input(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    std::size_t piece = data[0] % 17 + 1;
    tbox::GaugeFeed feed;
    Checked sink;
    for (std::size_t at = 1; at < size; at += piece)
        feed.feed(reinterpret_cast<const char*>(data) + at, std::min(piece, size - at), sink);
    feed.end(sink);
}

void colours(const std::uint8_t* data, std::size_t size) {
    std::string setting(reinterpret_cast<const char*>(data), size);
    tbox::Colours c = {kBluePalette, 0x07};
    tbox::apply_newt_colors(setting.c_str(), c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    command_line(data, size);
    gauge_input(data, size);
    colours(data, size);
    return 0;
}
