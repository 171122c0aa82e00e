// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testmode/testfile.h"

#include <algorithm>
#include <optional>

namespace testmode {
namespace {

// Windows-1251, bytes 0x80 … 0xFF; 0x98 stands for no character.
constexpr char16_t kCp1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView bytes)
{
    // ASCII bytes advance by one; any other byte must start a complete sequence.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        // The default second-byte range is narrowed for E0 and F0 (which would otherwise allow
        // overlong forms), ED (surrogates) and F4 (code points above U+10FFFF).
        unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
        // C0 and C1 are left out because they only give overlong two-byte forms; they, stray
        // continuation bytes 80..BF and F5..FF all reach the final else and fail.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // Fewer than `extra` bytes after the lead byte means the sequence is cut off by the end of
        // the data: with n = 3, i = 2 and extra = 1, 3 − 2 ≤ 1 fails.
        if (n - i <= extra)
            return false;
        if (p[i + 1] < low || p[i + 1] > high)
            return false;
        // Only the second byte has a narrowed range; the third and fourth only need the 10xxxxxx
        // pattern.
        for (int k = 2; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

TestFileError error(int line, const QString &message)
{
    return {line, message};
}

QString quoted(QStringView text)
{
    constexpr qsizetype kLongest = 30;
    // Texts over 30 characters keep 29 of them plus «…», so the quoted part is never longer than
    // 30 characters.
    if (text.size() > kLongest)
        return u'«' + text.left(kLongest - 1).toString() + u'…' + u'»';
    return u'«' + text.toString() + u'»';
}

// The file's lines, without their ends (\n, \r\n or \r), numbered from 1 by their index + 1.
QList<QStringView> splitLines(const QString &text)
{
    QList<QStringView> lines;
    const QStringView all(text);
    qsizetype start = 0;
    // A \r followed by \n is one line end, while a lone \r or \n is one each: "a\r\nb\rc" gives a,
    // b, c. A final line end adds no empty line, and empty text gives no lines. The views point
    // into `text`, which must outlive the list.
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar c = all[i];
        if (c == u'\n' || c == u'\r') {
            lines.append(all.mid(start, i - start));
            if (c == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < all.size())
        lines.append(all.mid(start));
    return lines;
}

bool isBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}

// ---------------------------------------------------------------------------------------------
// GIFT

const QString kTrueFalse = QStringLiteral("вопрос «верно/неверно» не поддерживается; "
                                          "нужен выбор одного ответа из двух или трёх");

bool isGiftSpecial(QChar c)
{
    return c == u'~' || c == u'=' || c == u'#' || c == u'{' || c == u'}' || c == u':';
}

// Text with GIFT's escapes taken out: \~ \= \# \{ \} \: give the sign, \n a line break.
QString unescape(QStringView raw)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        // A backslash before any other character, or at the very end, is kept as written, together
        // with the character after it.
        if (c == u'\\' && i + 1 < raw.size()) {
            const QChar next = raw[i + 1];
            if (isGiftSpecial(next)) {
                out += next;
                ++i;
                continue;
            }
            if (next == u'n') {
                out += u'\n';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// The first unescaped `sign` in text[from, to), or -1.
qsizetype findUnescaped(QStringView text, QChar sign, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        // A backslash skips the character after it, so an escaped sign is never found; a backslash
        // just before `to` may step past `to`, which only ends the loop.
        if (text[i] == u'\\')
            ++i;
        else if (text[i] == sign)
            return i;
    }
    return -1;
}

// One question of a GIFT file: its lines joined by spaces, and where each line starts.
class GiftBlock
{
public:
    void addLine(int line, QStringView text)
    {
        // Lines are trimmed and joined with one space; m_starts holds the offset where each line's
        // text begins in m_text, and m_lines holds its file line number at the same index.
        if (!m_text.isEmpty())
            m_text += u' ';
        m_starts.append(m_text.size());
        m_lines.append(line);
        m_text += text.trimmed();
    }
    bool isEmpty() const { return m_lines.isEmpty(); }
    int firstLine() const { return m_lines.first(); }
    void clear()
    {
        m_text.clear();
        m_starts.clear();
        m_lines.clear();
    }

    // The line of a position in the joined text.
    int lineAt(qsizetype position) const
    {
        const auto it = std::upper_bound(m_starts.cbegin(), m_starts.cend(), position);
        return m_lines[std::max<qsizetype>(0, (it - m_starts.cbegin()) - 1)];
    }

    std::optional<TestFileError> read(FileQuestion &question) const;

private:
    std::optional<TestFileError> readAnswers(qsizetype open, qsizetype close, FileQuestion &question) const;

    QString m_text;
    QList<qsizetype> m_starts;
    QList<int> m_lines;
};

qsizetype skipSpaces(QStringView text, qsizetype i)
{
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

// A format mark [plain], [moodle], [html] or [markdown] at position i: its name, or nothing.
std::optional<QString> formatMark(QStringView text, qsizetype i)
{
    for (const char *mark : {"[plain]", "[moodle]", "[html]", "[markdown]"}) {
        const QLatin1StringView name(mark);
        if (text.mid(i).startsWith(name, Qt::CaseInsensitive))
            return QString(name);
    }
    return std::nullopt;
}

std::optional<TestFileError> unsupportedMark(int line, const QString &mark)
{
    if (mark == QLatin1String("[html]") || mark == QLatin1String("[markdown]")) {
        return error(line, QStringLiteral("формат %1 не поддерживается; текст пишется как есть или с пометкой [plain]")
                               .arg(mark));
    }
    return std::nullopt;
}

std::optional<TestFileError> GiftBlock::read(FileQuestion &question) const
{
    const QStringView text(m_text);
    question.line = firstLine();
    qsizetype pos = skipSpaces(text, 0);
    // An optional title «::…::» comes first; the search for the closing «::» starts after the
    // opening pair and skips escaped characters.
    if (text.mid(pos).startsWith(u"::")) {
        qsizetype end = -1;
        for (qsizetype i = pos + 2; i + 1 < text.size(); ++i) {
            if (text[i] == u'\\') {
                ++i;
            } else if (text[i] == u':' && text[i + 1] == u':') {
                end = i;
                break;
            }
        }
        if (end < 0)
            return error(lineAt(pos), QStringLiteral("название вопроса «::…::» не закрыто вторым «::»"));
        pos = skipSpaces(text, end + 2);
    }
    // A format mark may follow the title or open the question; [plain] and [moodle] are only
    // skipped, while [html] and [markdown] are refused.
    if (const auto mark = formatMark(text, pos)) {
        if (auto refused = unsupportedMark(lineAt(pos), *mark))
            return refused;
        pos = skipSpaces(text, pos + mark->size());
    }

    const qsizetype open = findUnescaped(text, u'{', pos, text.size());
    if (open < 0) {
        return error(lineAt(pos), QStringLiteral("у вопроса нет блока ответов { … }; "
                                                 "знаки { } = ~ # : в тексте пишутся с «\\» перед ними"));
    }
    const qsizetype close = findUnescaped(text, u'}', open + 1, text.size());
    // Searching for a nested «{» only up to the close, or to the end when there is none, makes a
    // «{» inside the block be reported before a missing «}».
    const qsizetype nested = findUnescaped(text, u'{', open + 1, close < 0 ? text.size() : close);
    if (nested >= 0)
        return error(lineAt(nested), QStringLiteral("«{» внутри блока ответов; в ответе он пишется «\\{»"));
    if (close < 0)
        return error(lineAt(open), QStringLiteral("блок ответов не закрыт знаком «}»"));
    // Anything opened after the first block is a second answer block, which is refused.
    const qsizetype second = findUnescaped(text, u'{', close + 1, text.size());
    if (second >= 0)
        return error(lineAt(second), QStringLiteral("второй блок ответов: в вопросе может быть только один"));

    // A block in the middle leaves a gap in the sentence, shown as an ellipsis.
    const QString before = unescape(text.mid(pos, open - pos)).trimmed();
    const QString after = unescape(text.mid(close + 1)).trimmed();
    // "Сколько { =2 ~3 } яблок" gives "Сколько … яблок"; with nothing after the block only the
    // text before it remains.
    question.text = after.isEmpty() ? before : before + QStringLiteral(" … ") + after;
    if (question.text.trimmed().isEmpty())
        return error(lineAt(pos), QStringLiteral("нет текста вопроса"));

    return readAnswers(open, close, question);
}

std::optional<TestFileError> GiftBlock::readAnswers(qsizetype open, qsizetype close, FileQuestion &question) const
{
    const QStringView text(m_text);
    // The line of the «{» is used for every error about the block as a whole.
    const int blockLine = lineAt(open);
    const qsizetype begin = skipSpaces(text, open + 1);
    const QStringView inside = text.mid(begin, close - begin).trimmed();
    if (inside.isEmpty())
        return error(blockLine, QStringLiteral("вопрос-эссе (пустой блок { }) не поддерживается; нужен выбор одного ответа из двух или трёх"));
    if (inside.front() == u'#')
        return error(blockLine, QStringLiteral("числовой вопрос («{#…}») не поддерживается; нужен выбор одного ответа из двух или трёх"));
    {
        // Only the text before any feedback «#» is compared, after upper-casing, so "{T#…}" and
        // "{true}" are refused as true/false questions too.
        const qsizetype feedback = findUnescaped(inside, u'#', 0, inside.size());
        const QString word = inside.left(feedback < 0 ? inside.size() : feedback).trimmed().toString().toUpper();
        if (word == u"T" || word == u"F" || word == u"TRUE" || word == u"FALSE")
            return error(blockLine, kTrueFalse);
    }

    // The answers: each starts at an unescaped = or ~.
    struct Piece {
        QChar sign;
        qsizetype start; // after the sign
        qsizetype end;
    };
    QList<Piece> pieces;
    qsizetype prefixEnd = close;
    // Each unescaped = or ~ starts a piece that runs to the next sign or to the «}». Text before
    // the first sign becomes the prefix; with no sign at all prefixEnd stays at the close, so the
    // whole block is the prefix and is reported.
    for (qsizetype i = begin; i < close; ++i) {
        if (text[i] == u'\\') {
            ++i;
        } else if (text[i] == u'=' || text[i] == u'~') {
            if (pieces.isEmpty())
                prefixEnd = i;
            else
                pieces.last().end = i;
            pieces.append({text[i], i + 1, close});
        }
    }
    const QStringView prefix = text.mid(begin, prefixEnd - begin).trimmed();
    if (!prefix.isEmpty()) {
        return error(lineAt(begin), QStringLiteral("в блоке ответов перед первым ответом стоит %1; "
                                                   "каждый ответ начинается с «=» (верный) или «~» (неверный)")
                                        .arg(quoted(prefix)));
    }

    int rights = 0;
    int wrongs = 0;
    int matching = -1;
    for (const Piece &piece : std::as_const(pieces)) {
        const qsizetype at = skipSpaces(text, piece.start);
        // A «%» right after the sign starts a weight, which is refused.
        if (at < piece.end && text[at] == u'%') {
            return error(lineAt(piece.start), QStringLiteral("частичные баллы («%1%…%») не поддерживаются; "
                                                             "нужен один верный ответ «=» и неверные «~»")
                                                  .arg(piece.sign));
        }
        const qsizetype feedback = findUnescaped(text, u'#', piece.start, piece.end);
        const qsizetype end = feedback < 0 ? piece.end : feedback;
        // The line of the first unescaped «->» in any answer is remembered, but it only decides
        // the error when no «~» answer exists, as in "{=a -> 1 =b -> 2}"; with a «~» present the
        // arrow is ordinary answer text.
        for (qsizetype i = piece.start; i + 1 < end; ++i) {
            if (text[i] == u'\\')
                ++i;
            else if (text[i] == u'-' && text[i + 1] == u'>' && matching < 0)
                matching = lineAt(i);
        }
        (piece.sign == u'=' ? rights : wrongs) += 1;
    }
    // The checks run in this order, so a block of only «=» answers with an arrow is reported as
    // matching rather than as a short-answer question.
    if (matching >= 0 && wrongs == 0)
        return error(matching, QStringLiteral("вопрос на сопоставление («=… -> …») не поддерживается; нужен выбор одного ответа из двух или трёх"));
    if (wrongs == 0)
        return error(blockLine, QStringLiteral("вопрос с кратким ответом (только ответы «=») не поддерживается; "
                                               "нужен один верный ответ «=» и один или два неверных «~»"));
    if (rights == 0)
        return error(blockLine, QStringLiteral("нет верного ответа: он пишется со знаком «=»"));
    if (rights > 1) {
        return error(blockLine, QStringLiteral("верных ответов «=» %1, а нужен один; знак «=» внутри ответа пишется «\\=»")
                                    .arg(rights));
    }
    // Exactly one «=» and at least one «~» are known here, so more than three pieces means three
    // or more wrong answers.
    if (pieces.size() > 3) {
        return error(blockLine, QStringLiteral("ответов %1; поддерживаются два или три (один «=» и один или два «~»)")
                                    .arg(pieces.size()));
    }

    for (const Piece &piece : std::as_const(pieces)) {
        const int line = lineAt(piece.start);
        const qsizetype feedback = findUnescaped(text, u'#', piece.start, piece.end);
        qsizetype start = skipSpaces(text, piece.start);
        const qsizetype end = feedback < 0 ? piece.end : feedback;
        // A mark is honoured only where it starts before the answer's end.
        if (const auto mark = formatMark(text, start); mark && start < end) {
            if (auto refused = unsupportedMark(line, *mark))
                return refused;
            start += mark->size();
        }
        QString answer = unescape(text.mid(start, std::max<qsizetype>(0, end - start)));
        // An escaped \n can put a line break in an answer; answers are kept on one line.
        answer.replace(u'\n', u' ');
        answer = answer.trimmed();
        if (answer.isEmpty())
            return error(line, QStringLiteral("пустой ответ после «%1»").arg(piece.sign));
        // Repeats are compared exactly, after unescaping and trimming.
        if (question.answers.contains(answer))
            return error(line, QStringLiteral("ответ %1 повторяется").arg(quoted(answer)));
        // rightAnswer is the 1-based position in file order: "{~2 =3 ~4}" gives 2.
        if (piece.sign == u'=')
            question.rightAnswer = int(question.answers.size()) + 1;
        question.answers.append(answer);
        question.answerLines.append(line);
    }
    return std::nullopt;
}

void readGift(const QList<QStringView> &lines, TestFileContents &out, int &questionCount)
{
    GiftBlock block;
    auto finish = [&] {
        // Each non-empty block counts as a question even when it fails, so the final count check
        // sees every question of the file.
        if (block.isEmpty())
            return;
        ++questionCount;
        FileQuestion question;
        // A question is kept only while no error has been recorded and only up to
        // maxFileQuestions; readTestFile clears them anyway if any error comes later.
        if (auto problem = block.read(question))
            out.errors.append(*problem);
        else if (out.errors.isEmpty() && questionCount <= maxFileQuestions)
            out.questions.push_back(std::move(question));
        block.clear();
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView trimmed = lines[i].trimmed();
        // Comment and $CATEGORY lines are dropped entirely and do not end a block; only a blank
        // line separates questions.
        if (trimmed.startsWith(u"//") || trimmed.startsWith(u"$CATEGORY:", Qt::CaseInsensitive))
            continue;
        if (trimmed.isEmpty())
            finish();
        else
            block.addLine(int(i + 1), lines[i]);
    }
    // The last question needs no blank line after it.
    finish();
}

// ---------------------------------------------------------------------------------------------
// Aiken

// The letters of the first three options, Latin and Cyrillic.
constexpr char16_t kLatin[3] = {u'A', u'B', u'C'};
constexpr char16_t kCyrillic[3] = {u'А', u'Б', u'В'};

bool isCapitalLetter(QChar c)
{
    // Ё is listed on its own because its code lies outside the А..Я range.
    return (c >= u'A' && c <= u'Z') || (c >= u'А' && c <= u'Я') || c == u'Ё';
}

// "A) text" or "A. text": the letter and where the text starts, or nothing.
std::optional<std::pair<QChar, qsizetype>> optionStart(QStringView line)
{
    // An option is a capital letter, then «)» or «.», then either the end of the line or a space:
    // "A)text" is not an option, while "A)" alone is one with empty text, which is reported later.
    if (line.size() < 2 || !isCapitalLetter(line[0]) || (line[1] != u')' && line[1] != u'.'))
        return std::nullopt;
    if (line.size() > 2 && !line[2].isSpace())
        return std::nullopt;
    return std::pair{line[0], qsizetype(2)};
}

// "ANSWER: B" or "ОТВЕТ: Б": what follows the colon, or nothing.
std::optional<QStringView> answerLine(QStringView line)
{
    for (QStringView key : {QStringView(u"ANSWER:"), QStringView(u"ОТВЕТ:")}) {
        // The key is matched in any letter case, so "answer: b" counts; the rest is trimmed.
        if (line.startsWith(key, Qt::CaseInsensitive))
            return line.mid(key.size()).trimmed();
    }
    return std::nullopt;
}

// The option letter that looks the same in the other alphabet: Latin A B C, Cyrillic А В С.
QChar lookalike(QChar c)
{
    // Pairs are by shape, not by position: Latin B maps to Cyrillic В, the third Cyrillic option
    // letter.
    static constexpr std::pair<char16_t, char16_t> kPairs[] = {{u'A', u'А'}, {u'B', u'В'}, {u'C', u'С'}};
    for (const auto &[latin, cyrillic] : kPairs) {
        if (c == latin)
            return QChar(cyrillic);
        if (c == cyrillic)
            return QChar(latin);
    }
    return c;
}

class AikenQuestion
{
public:
    // Open from the first non-blank line until reset(), which take() also calls, so a question
    // closed by its ANSWER line is no longer open at the next blank line.
    bool isOpen() const { return m_started; }
    // A non-blank line of the question; `ended` tells whether it was the "ANSWER:" line.
    std::optional<TestFileError> addLine(int line, QStringView text, bool &ended);
    // A blank line or the end of the file before "ANSWER:".
    std::optional<TestFileError> cut();
    FileQuestion take()
    {
        FileQuestion done = std::move(m_question);
        reset();
        return done;
    }
    void reset()
    {
        m_question = {};
        m_letters.clear();
        m_started = false;
        m_failed = false;
    }
    bool failed() const { return m_failed; }
    void fail() { m_failed = true; }

private:
    FileQuestion m_question;
    // The letters as written, at the same index as m_question.answers; an ANSWER letter is looked
    // up here.
    QList<QChar> m_letters;
    bool m_started = false;
    // Set after the question's first error so that its remaining lines up to ANSWER or a blank
    // line are skipped: one error per question.
    bool m_failed = false;
};

std::optional<TestFileError> AikenQuestion::addLine(int line, QStringView raw, bool &ended)
{
    const QStringView text = raw.trimmed();
    ended = false;
    if (!m_started) {
        m_started = true;
        // The first line's number identifies the question in errors about it as a whole.
        m_question.line = line;
    }
    // The ANSWER line ends the question even after a failure, so the reader can count it and start
    // the next one.
    if (const auto answer = answerLine(text)) {
        ended = true;
        if (m_failed)
            return std::nullopt;
        if (m_question.answers.isEmpty())
            return error(line, QStringLiteral("перед «ANSWER:» нет вариантов ответа «A) …»"));
        if (m_question.answers.size() < 2)
            return error(line, QStringLiteral("вариант ответа только один; нужно два или три"));
        // After trimming, exactly one character must remain: "BC" or "B)" is refused.
        if (answer->size() != 1 || !isCapitalLetter(answer->front())) {
            return error(line, QStringLiteral("после «ANSWER:» нужна одна заглавная буква варианта, а стоит %1")
                                   .arg(quoted(*answer)));
        }
        const QChar letter = answer->front();
        // The letter is tried as written, then as its look-alike: with options А) Б) В) and
        // "ANSWER: B" typed in Latin, it finds В, the third option.
        qsizetype index = m_letters.indexOf(letter);
        if (index < 0)
            index = m_letters.indexOf(lookalike(letter));
        if (index < 0) {
            QStringList letters;
            for (QChar c : std::as_const(m_letters))
                letters.append(QString(c));
            return error(line, QStringLiteral("ответ «%1» не совпадает ни с одним вариантом (%2)")
                                   .arg(letter)
                                   .arg(letters.join(QStringLiteral(", "))));
        }
        // m_letters follows the order of the answers, so index + 1 is the 1-based right answer.
        m_question.rightAnswer = int(index) + 1;
        return std::nullopt;
    }
    if (m_failed)
        return std::nullopt;

    const auto option = optionStart(text);
    const bool optionsStarted = !m_question.answers.isEmpty();
    // Before the options only "A" starts one, so a question may begin with a capital and a dot.
    if (option && (optionsStarted || option->first == u'A' || option->first == u'А')) {
        if (m_question.text.isEmpty())
            return error(line, QStringLiteral("нет текста вопроса перед вариантом ответа"));
        const qsizetype position = m_question.answers.size();
        if (position >= 3)
            return error(line, QStringLiteral("вариантов ответа больше трёх; поддерживаются два или три"));
        const QChar letter = option->first;
        // Options must come in order, each in either alphabet: first A or А, second B or Б, third
        // C or В; mixing alphabets between options is allowed.
        if (letter != QChar(kLatin[position]) && letter != QChar(kCyrillic[position])) {
            return error(line, QStringLiteral("вариант «%1» не на своём месте: здесь ожидается «%2» или «%3»")
                                   .arg(letter)
                                   .arg(QChar(kLatin[position]))
                                   .arg(QChar(kCyrillic[position])));
        }
        const QString answer = text.mid(option->second).trimmed().toString();
        if (answer.isEmpty())
            return error(line, QStringLiteral("пустой вариант ответа «%1»").arg(letter));
        if (m_question.answers.contains(answer))
            return error(line, QStringLiteral("вариант %1 повторяется").arg(quoted(answer)));
        m_question.answers.append(answer);
        m_question.answerLines.append(line);
        m_letters.append(letter);
        return std::nullopt;
    }
    // Question text may span several lines only before the first option; after it every line must
    // be an option or the ANSWER line.
    if (optionsStarted) {
        return error(line, QStringLiteral("%1 — не вариант ответа «A) …» и не строка «ANSWER: …»").arg(quoted(text)));
    }
    if (!m_question.text.isEmpty())
        m_question.text += u' ';
    m_question.text += text;
    return std::nullopt;
}

std::optional<TestFileError> AikenQuestion::cut()
{
    // A question that was never started or has already failed gives no further error here; its
    // error has already been recorded.
    if (!m_started || m_failed)
        return std::nullopt;
    if (m_question.answers.isEmpty())
        return error(m_question.line, QStringLiteral("у вопроса нет вариантов ответа «A) …» и строки «ANSWER: …»"));
    return error(m_question.line, QStringLiteral("у вопроса нет строки «ANSWER: …» с буквой верного ответа"));
}

void readAiken(const QList<QStringView> &lines, TestFileContents &out, int &questionCount)
{
    AikenQuestion question;
    auto cut = [&] {
        // A question closed by its ANSWER line was reset by take(), so only a question cut short
        // before ANSWER is counted and reported here.
        if (!question.isOpen())
            return;
        ++questionCount;
        if (auto problem = question.cut())
            out.errors.append(*problem);
        question.reset();
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isBlank(lines[i])) {
            cut();
            continue;
        }
        bool ended = false;
        if (auto problem = question.addLine(int(i + 1), lines[i], ended)) {
            out.errors.append(*problem);
            // Failing the question makes its remaining lines be skipped until the ANSWER line or a
            // blank line.
            question.fail();
        }
        if (ended) {
            // A failed question is still counted and cleared, so the next line begins a new
            // question.
            ++questionCount;
            const bool failed = question.failed();
            FileQuestion done = question.take();
            if (!failed && out.errors.isEmpty() && questionCount <= maxFileQuestions)
                out.questions.push_back(std::move(done));
        }
    }
    // Catches a question cut short by the end of the file.
    cut();
}

} // namespace

QString TestFileError::toString() const
{
    return line > 0 ? QStringLiteral("строка %1: %2").arg(line).arg(message) : message;
}

QString decodeTestFileText(QByteArrayView bytes)
{
    // A UTF-8 byte order mark is removed before the check, so it never reaches the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // The whole file is either strict UTF-8 or single-byte: one invalid sequence anywhere switches
    // every byte to the table, ASCII bytes as they are and higher bytes through kCp1251, one
    // character per byte.
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        *out++ = QChar(c < 0x80 ? char16_t(c) : kCp1251[c - 0x80]);
    }
    return text;
}

TestFileContents readTestFile(QByteArrayView bytes, TestFileFormat format)
{
    TestFileContents out;
    // The limit is checked before decoding; an oversized file gets only this error.
    if (bytes.size() > maxTestFileBytes) {
        out.errors.append(error(0, QStringLiteral("файл больше 1 МиБ; в тесте не больше %1 вопросов, столько места не нужно")
                                       .arg(maxFileQuestions)));
        return out;
    }
    const QString text = decodeTestFileText(bytes);
    const QList<QStringView> lines = splitLines(text);
    // all_of is true for an empty list as well, so a file with no lines is reported the same way
    // as one of blank lines.
    if (std::all_of(lines.cbegin(), lines.cend(), isBlank)) {
        out.errors.append(error(0, QStringLiteral("файл пуст")));
        return out;
    }

    int questionCount = 0;
    if (format == TestFileFormat::Gift)
        readGift(lines, out, questionCount);
    else
        readAiken(lines, out, questionCount);

    // No question is counted when the lines hold only comments or $CATEGORY lines.
    if (questionCount == 0)
        out.errors.append(error(0, QStringLiteral("в файле нет ни одного вопроса")));
    if (questionCount > maxFileQuestions) {
        out.errors.append(error(0, QStringLiteral("вопросов %1; в одном тесте может быть не больше %2")
                                       .arg(questionCount)
                                       .arg(maxFileQuestions)));
    }
    // Any error drops every question, so the result holds either questions or errors, never both.
    if (!out.errors.isEmpty())
        out.questions.clear();
    return out;
}

} // namespace testmode
