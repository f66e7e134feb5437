// A command-line program's set-up on Windows: binary standard streams, text to a console in its characters,
// and the wide command line in UTF-8.
#include "process_setup.h"

#include "win32_file.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <shellapi.h>  // after windows.h, which it needs
#include <streambuf>
#include <windows.h>

namespace orvo {

namespace {

constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationBits = 0x80;
constexpr std::size_t kLongestCharacter = 4;

// How many bytes the UTF-8 character that starts with `lead` has; a stray byte counts as one.
std::size_t CharacterLength(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The length of the longest start of `text` that ends with a whole character: a character cut between two
// writes waits for the rest.
std::size_t WholeCharacters(const std::string& text)
{
    for (std::size_t back = 1; back < kLongestCharacter && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & kContinuationMask) == kContinuationBits) continue;
        return CharacterLength(byte) > back ? text.size() - back : text.size();
    }
    return text.size();
}

// Takes UTF-8 bytes and writes the characters they spell to a console; bytes that are no UTF-8 show as the
// replacement character.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}
    ~ConsoleBuffer() override { sync(); }
    ConsoleBuffer(const ConsoleBuffer&) = delete;
    ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(c) : c;
        pending_ += traits_type::to_char_type(c);
        return sync() == 0 ? c : traits_type::eof();
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        pending_.append(text, static_cast<std::size_t>(count));
        return sync() == 0 ? count : 0;
    }

    int sync() override
    {
        const int whole = static_cast<int>(WholeCharacters(pending_));
        std::wstring wide(
            static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, pending_.data(), whole, nullptr, 0)),
            L'\0');
        MultiByteToWideChar(CP_UTF8, 0, pending_.data(), whole, wide.data(), static_cast<int>(wide.size()));
        pending_.erase(0, static_cast<std::size_t>(whole));
        DWORD written = 0;
        const DWORD size = static_cast<DWORD>(wide.size());
        return size == 0 || (WriteConsoleW(console_, wide.data(), size, &written, nullptr) && written == size)
                   ? 0
                   : -1;
    }

private:
    HANDLE console_;
    std::string pending_;
};

class ConsoleStream : public std::ostream {
public:
    explicit ConsoleStream(HANDLE console) : std::ostream(nullptr), buffer_(console) { rdbuf(&buffer_); }

private:
    ConsoleBuffer buffer_;
};

}  // namespace

std::ostream& TextOutput(std::ostream& standard)
{
    const bool error = &standard == &std::cerr;
    const HANDLE handle = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return standard;
    if (error) {
        static ConsoleStream console(handle);
        return console;
    }
    static ConsoleStream console(handle);
    return console;
}

void PrepareCommandLineProcess()
{
    // Dumps and text leave the program byte for byte as on every other system.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

// The narrow argv holds the arguments in the ANSI code page, which cannot spell every file name.
bool StandardOutputIsTerminal()
{
    return _isatty(_fileno(stdout)) != 0;
}

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(Utf8Of(wide[i]));
    LocalFree(wide);
    return args;
}

}  // namespace orvo
