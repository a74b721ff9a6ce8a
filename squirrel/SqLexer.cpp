#include "squirrel/SqLexer.h"

#include <charconv>
#include <cstring>

namespace sq {

namespace {

struct Keyword {
    const char* name;
    Tok tok;
};

const Keyword kKeywords[] = {
    {"while", Tok::KwWhile},       {"do", Tok::KwDo},
    {"if", Tok::KwIf},             {"else", Tok::KwElse},
    {"break", Tok::KwBreak},       {"continue", Tok::KwContinue},
    {"null", Tok::KwNull},         {"function", Tok::KwFunction},
    {"return", Tok::KwReturn},     {"switch", Tok::KwSwitch},
    {"case", Tok::KwCase},         {"default", Tok::KwDefault},
    {"for", Tok::KwFor},           {"foreach", Tok::KwForeach},
    {"local", Tok::KwLocal},       {"in", Tok::KwIn},
    {"typeof", Tok::KwTypeof},     {"delegate", Tok::KwDelegate},
    {"clone", Tok::KwClone},       {"delete", Tok::KwDelete},
    {"this", Tok::KwThis},         {"true", Tok::KwTrue},
    {"false", Tok::KwFalse},       {"yield", Tok::KwYield},
    {"resume", Tok::KwResume},     {"try", Tok::KwTry},
    {"catch", Tok::KwCatch},       {"throw", Tok::KwThrow},
    {"parent", Tok::KwParent},     {"vargc", Tok::KwVargc},
    {"vargv", Tok::KwVargv},       {"class", Tok::KwClass},
    {"extends", Tok::KwExtends},   {"constructor", Tok::KwConstructor},
    {"instanceof", Tok::KwInstanceof}, {"static", Tok::KwStatic},
    {"const", Tok::KwConst},       {"enum", Tok::KwEnum},
};

Tok keywordOrIdentifier(std::string_view word) {
    // Every keyword starts with a lower-case letter; only those few compare.
    if (word.size() < 2 || word[0] < 'a' || word[0] > 'z') return Tok::Identifier;
    for (const Keyword& k : kKeywords)
        if (k.name[0] == word[0] && word == k.name) return k.tok;
    return Tok::Identifier;
}

bool isIdentStart(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isHex(int c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hexValue(int c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

}  // namespace

Lexer::Lexer(std::string_view src) : src_(src) {}

int Lexer::peek(size_t ahead) const {
    return pos_ + ahead < src_.size() ? static_cast<unsigned char>(src_[pos_ + ahead]) : -1;
}

int Lexer::get() {
    if (pos_ >= src_.size()) return -1;
    int c = static_cast<unsigned char>(src_[pos_++]);
    if (c == '\n') {
        ++line_;
        col_ = 1;
    } else {
        ++col_;
    }
    return c;
}

void Lexer::fail(const std::string& msg) const { throw LexError{msg, line_, col_}; }

void Lexer::skipSpaceAndComments(bool& newline) {
    for (;;) {
        int c = peek();
        if (c == '\n') {
            newline = true;
            get();
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            get();
        } else if (c == '/' && peek(1) == '/') {
            while (peek() != -1 && peek() != '\n') get();
        } else if (c == '/' && peek(1) == '*') {
            get();
            get();
            for (;;) {
                if (peek() == -1) fail("missing \"*/\" in comment");
                if (peek() == '*' && peek(1) == '/') {
                    get();
                    get();
                    break;
                }
                if (get() == '\n') newline = true;
            }
        } else {
            return;
        }
    }
}

int Lexer::readEscape() {
    int c = get();
    switch (c) {
    case 't': return '\t';
    case 'a': return '\a';
    case 'b': return '\b';
    case 'n': return '\n';
    case 'r': return '\r';
    case 'v': return '\v';
    case 'f': return '\f';
    case '0': return '\0';
    case '\\': return '\\';
    case '"': return '"';
    case '\'': return '\'';
    case 'x': {
        if (!isHex(peek())) fail("hexadecimal number expected");
        int v = 0;
        for (int n = 0; n < 4 && isHex(peek()); ++n) v = v * 16 + hexValue(get());
        return v & 0xff;
    }
    default: fail("unrecognised escaper char");
    }
}

void Lexer::readString(Token& t, int quote, bool verbatim) {
    std::string out;
    for (;;) {
        int c = peek();
        if (c == -1) fail("unfinished string");
        if (c == '\n' && !verbatim) fail("newline in a constant");
        get();
        if (c == quote) {
            if (verbatim && peek() == quote) {
                get();
                out.push_back(char(quote));
                continue;
            }
            break;
        }
        if (c == '\\' && !verbatim) {
            out.push_back(char(readEscape()));
            continue;
        }
        out.push_back(char(c));
    }
    if (quote == '\'') {
        if (out.empty()) fail("empty constant");
        if (out.size() > 1) fail("constant too long");
        t.kind = Tok::Integer;
        t.ival = static_cast<signed char>(out[0]);
        return;
    }
    t.kind = Tok::String;
    t.text = std::move(out);
}

void Lexer::readNumber(Token& t) {
    uint32_t value = 0;
    if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
        get();
        get();
        if (!isHex(peek())) fail("expected hexadecimal number");
        int digits = 0;
        while (isHex(peek())) {
            if (++digits > 8) fail("too many digits for an Hex number");
            value = value * 16 + uint32_t(hexValue(get()));
        }
        t.kind = Tok::Integer;
        t.ival = int32_t(value);
        return;
    }
    if (peek() == '0' && peek(1) >= '0' && peek(1) <= '7') {
        get();
        while (isDigit(peek())) {
            int c = get();
            if (c > '7') fail("invalid octal number");
            value = value * 8 + uint32_t(c - '0');
        }
        t.kind = Tok::Integer;
        t.ival = int32_t(value);
        return;
    }
    size_t start = pos_;
    bool isFloat = false;
    while (isDigit(peek())) get();
    if (peek() == '.') {
        isFloat = true;
        get();
        while (isDigit(peek())) get();
    }
    if (peek() == 'e' || peek() == 'E') {
        if (!isFloat) fail("invalid numeric format");
        get();
        if (peek() == '+' || peek() == '-') get();
        if (!isDigit(peek())) fail("exponent expected");
        while (isDigit(peek())) get();
    }
    std::string_view text = src_.substr(start, pos_ - start);
    if (isFloat) {
        t.kind = Tok::Float;
        float f = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), f);
        // Out of range: the nearest infinity or zero, as strtof gives.
        if (r.ec == std::errc::result_out_of_range) f = std::strtof(std::string(text).c_str(), nullptr);
        t.fval = f;
    } else {
        for (char c : text) value = value * 10 + uint32_t(c - '0');
        t.kind = Tok::Integer;
        t.ival = int32_t(value);
    }
}

Token Lexer::next() {
    Token t;
    bool newline = false;
    skipSpaceAndComments(newline);
    t.newlineBefore = newline;
    t.line = line_;
    t.col = col_;
    int c = peek();
    if (c == -1) {
        t.kind = Tok::End;
        return t;
    }
    if (isIdentStart(c)) {
        size_t start = pos_;
        while (isIdentStart(peek()) || isDigit(peek())) get();
        std::string_view word = src_.substr(start, pos_ - start);
        t.kind = keywordOrIdentifier(word);
        if (t.kind == Tok::Identifier) t.text = std::string(word);
        return t;
    }
    if (isDigit(c)) {
        readNumber(t);
        return t;
    }
    if (c == '"' || c == '\'') {
        get();
        readString(t, c, false);
        return t;
    }
    if (c == '@' && peek(1) == '"') {
        get();
        get();
        readString(t, '"', true);
        return t;
    }
    get();
    int n = peek();
    auto take = [&](Tok k) {
        get();
        t.kind = k;
        return t;
    };
    switch (c) {
    case '+':
        if (n == '+') return take(Tok::PlusPlus);
        if (n == '=') return take(Tok::PlusEq);
        t.kind = Tok::Plus;
        return t;
    case '-':
        if (n == '-') return take(Tok::MinusMinus);
        if (n == '=') return take(Tok::MinusEq);
        t.kind = Tok::Minus;
        return t;
    case '*':
        if (n == '=') return take(Tok::StarEq);
        t.kind = Tok::Star;
        return t;
    case '/':
        if (n == '=') return take(Tok::SlashEq);
        if (n == '>') return take(Tok::AttrClose);
        t.kind = Tok::Slash;
        return t;
    case '%':
        if (n == '=') return take(Tok::PercentEq);
        t.kind = Tok::Percent;
        return t;
    case '=':
        if (n == '=') return take(Tok::Eq);
        t.kind = Tok::Assign;
        return t;
    case '!':
        if (n == '=') return take(Tok::Ne);
        t.kind = Tok::Not;
        return t;
    case '<':
        if (n == '=') return take(Tok::Le);
        if (n == '-') return take(Tok::NewSlot);
        if (n == '<') return take(Tok::Shl);
        if (n == '/') return take(Tok::AttrOpen);
        t.kind = Tok::Lt;
        return t;
    case '>':
        if (n == '=') return take(Tok::Ge);
        if (n == '>') {
            get();
            if (peek() == '>') return take(Tok::UShr);
            t.kind = Tok::Shr;
            return t;
        }
        t.kind = Tok::Gt;
        return t;
    case '&':
        if (n == '&') return take(Tok::AndAnd);
        t.kind = Tok::Amp;
        return t;
    case '|':
        if (n == '|') return take(Tok::OrOr);
        t.kind = Tok::Pipe;
        return t;
    case ':':
        if (n == ':') return take(Tok::DoubleColon);
        t.kind = Tok::Colon;
        return t;
    case '.':
        if (n == '.' && peek(1) == '.') {
            get();
            return take(Tok::Ellipsis);
        }
        t.kind = Tok::Dot;
        return t;
    case '^': t.kind = Tok::Caret; return t;
    case '~': t.kind = Tok::Tilde; return t;
    case '?': t.kind = Tok::Question; return t;
    case ',': t.kind = Tok::Comma; return t;
    case ';': t.kind = Tok::Semicolon; return t;
    case '(': t.kind = Tok::LParen; return t;
    case ')': t.kind = Tok::RParen; return t;
    case '[': t.kind = Tok::LBracket; return t;
    case ']': t.kind = Tok::RBracket; return t;
    case '{': t.kind = Tok::LBrace; return t;
    case '}': t.kind = Tok::RBrace; return t;
    default: break;
    }
    --col_;
    --pos_;
    fail("unexpected character");
}

const char* Lexer::tokenName(Tok t) {
    switch (t) {
    case Tok::End: return "end of script";
    case Tok::Identifier: return "identifier";
    case Tok::Integer: return "integer";
    case Tok::Float: return "float";
    case Tok::String: return "string";
    case Tok::Plus: return "+";
    case Tok::Minus: return "-";
    case Tok::Star: return "*";
    case Tok::Slash: return "/";
    case Tok::Percent: return "%";
    case Tok::PlusPlus: return "++";
    case Tok::MinusMinus: return "--";
    case Tok::PlusEq: return "+=";
    case Tok::MinusEq: return "-=";
    case Tok::StarEq: return "*=";
    case Tok::SlashEq: return "/=";
    case Tok::PercentEq: return "%=";
    case Tok::Eq: return "==";
    case Tok::Ne: return "!=";
    case Tok::Lt: return "<";
    case Tok::Le: return "<=";
    case Tok::Gt: return ">";
    case Tok::Ge: return ">=";
    case Tok::Shl: return "<<";
    case Tok::Shr: return ">>";
    case Tok::UShr: return ">>>";
    case Tok::Amp: return "&";
    case Tok::Pipe: return "|";
    case Tok::Caret: return "^";
    case Tok::Tilde: return "~";
    case Tok::Not: return "!";
    case Tok::AndAnd: return "&&";
    case Tok::OrOr: return "||";
    case Tok::Assign: return "=";
    case Tok::NewSlot: return "<-";
    case Tok::Question: return "?";
    case Tok::Colon: return ":";
    case Tok::DoubleColon: return "::";
    case Tok::Dot: return ".";
    case Tok::Comma: return ",";
    case Tok::Semicolon: return ";";
    case Tok::LParen: return "(";
    case Tok::RParen: return ")";
    case Tok::LBracket: return "[";
    case Tok::RBracket: return "]";
    case Tok::LBrace: return "{";
    case Tok::RBrace: return "}";
    case Tok::Ellipsis: return "...";
    case Tok::AttrOpen: return "</";
    case Tok::AttrClose: return "/>";
    default: break;
    }
    for (const Keyword& k : kKeywords)
        if (k.tok == t) return k.name;
    return "?";
}

}  // namespace sq
