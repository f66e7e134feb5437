// Places in a JSON text: the line and column of an offset, and where the value a pointer names begins.
#include "json_location.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace orvo {

namespace {

using Json = nlohmann::ordered_json;

// Reads a text and tells a shared counter how far the parser has read.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const char* begin, std::size_t* read)
        : at_(at), begin_(begin), read_(read)
    {
    }
    reference operator*() const { return *at_; }
    CountingIterator& operator++()
    {
        ++at_;
        *read_ = static_cast<std::size_t>(at_ - begin_);
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

private:
    const char* at_;
    const char* begin_;
    std::size_t* read_;
};

// Follows the parse event by event and stops at the value the pointer names. The parser reads at most
// one byte past a value before it reports it, so a value begins at the first byte after the previous
// event that is neither blank nor a separator.
class ValueFinder : public nlohmann::json_sax<Json> {
public:
    ValueFinder(std::string_view text, const JsonPointer& target, const std::size_t& read)
        : text_(text), target_(target), read_(read)
    {
    }
    std::optional<std::size_t> found;

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool string(string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override
    {
        frames_.back().key = name;
        return Passed();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return false;
    }

private:
    struct Frame {
        bool array;
        std::size_t index = 0;
        std::string key;
    };

    JsonPointer PointerHere() const
    {
        JsonPointer here;
        for (const Frame& frame : frames_)
            here = frame.array ? here / frame.index : here / frame.key;
        return here;
    }

    // Checks the value that begins now; false stops the parse once it is found.
    bool Arrive()
    {
        if (PointerHere() != target_) return true;
        std::size_t at = passed_;
        while (at < text_.size() && std::string_view(" \t\r\n,:").find(text_[at]) != std::string_view::npos)
            ++at;
        found = at;
        return false;
    }
    bool Passed()
    {
        passed_ = read_;
        return true;
    }
    void Advance()
    {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    bool Scalar()
    {
        if (!Arrive()) return false;
        Advance();
        return Passed();
    }
    bool Open(bool array)
    {
        if (!Arrive()) return false;
        frames_.push_back(Frame{array, 0, {}});
        return Passed();
    }
    bool Close()
    {
        frames_.pop_back();
        Advance();
        return Passed();
    }

    std::string_view text_;
    const JsonPointer& target_;
    const std::size_t& read_;
    std::size_t passed_ = 0;
    std::vector<Frame> frames_;
};

}  // namespace

std::string LineAndColumn(std::string_view text, std::size_t offset)
{
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const auto line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

std::optional<std::size_t> OffsetOfValue(std::string_view text, const JsonPointer& pointer)
{
    std::size_t read = 0;
    ValueFinder finder(text, pointer, read);
    const CountingIterator first(text.data(), text.data(), &read);
    const CountingIterator last(text.data() + text.size(), text.data(), &read);
    Json::sax_parse(first, last, &finder);
    return finder.found;
}

}  // namespace orvo
