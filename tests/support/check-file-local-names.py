#!/usr/bin/python3
# Fails when a name local to one source (declared in an anonymous namespace, or
# static or const at namespace scope) is declared by another source of the same
# target. Targets compile their sources in batches, so two such sources compile
# as one the day a new source shifts the batches, and the compiler then reports
# a redefinition, an ambiguity or a hidden name far from its cause. The same
# alias of the same type in several sources is allowed: C++ accepts it again.
# Arguments: TARGET_SOURCES_LISTING SOURCE_DIR BUILD_DIR (sources generated
# into the build folder are not written by hand and are left out).
# The listing has one line per target: name, folder, sources (';'-separated).
import collections
import os
import re
import sys

TOKEN = re.compile(
    r"""(?P<skip>\s+|//[^\n]*|/\*.*?\*/)
      | (?P<raw>R"(?P<delimiter>[^(\s]*)\(.*?\)(?P=delimiter)")
      | (?P<literal>(?:u8|u|U|L)?"(?:\\.|[^"\\])*"|'(?:\\.|[^'\\])*')
      | (?P<word>[A-Za-z_]\w*)
      | (?P<number>\.?\d(?:[\w.']|[eEpP][+-])*)
      | (?P<symbol>::|->|\[\[|\]\]|.)""",
    re.S | re.X,
)
PREPROCESSOR_LINE = re.compile(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", re.M)
CLASS_KEYS = {"class", "struct", "union", "enum"}
TEST_MACROS = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST"}
OPENING = {"(": ")", "[": "]", "{": "}", "<": ">"}


def tokens_of(text):
    text = PREPROCESSOR_LINE.sub(lambda line: "\n" * line.group().count("\n"), text)
    result = []
    line = 1
    for match in TOKEN.finditer(text):
        if match.lastgroup == "skip":
            line += match.group().count("\n")
            continue
        kind = "literal" if match.lastgroup in ("raw", "literal") else match.lastgroup
        result.append((match.group(kind) if kind != "literal" else '""', line))
        line += match.group().count("\n")
    return result


def group_end(tokens, start):
    """Index just past the bracket group opening at start."""
    opening = tokens[start][0]
    closing = OPENING[opening]
    depth = 0
    for index in range(start, len(tokens)):
        text = tokens[index][0]
        if text == opening:
            depth += 1
        elif text == closing:
            depth -= 1
            if depth == 0:
                return index + 1
    return len(tokens)


def is_macro(word):
    return re.fullmatch(r"[A-Z][A-Z0-9_]*", word) is not None


class Declarations:
    """Names a source declares at namespace scope with internal linkage."""

    def __init__(self, tokens):
        self.tokens = tokens
        self.found = {}  # name -> (line, the aliased type or None)

    def walk(self, start, end, anonymous):
        index = start
        while index < end:
            index = self.statement(index, end, anonymous)

    def statement(self, index, end, anonymous):
        tokens = self.tokens
        first = index
        if tokens[index][0] in (";", "}"):
            return index + 1
        word = tokens[index][0]
        if word == "namespace":
            named = False
            index += 1
            while tokens[index][0] not in ("{", "=", ";"):
                named = named or tokens[index][0] not in ("::", "inline")
                index += 1
            if tokens[index][0] != "{":
                return self.skip_to_semicolon(index, end)
            body_end = group_end(tokens, index)
            self.walk(index + 1, body_end - 1, anonymous or not named)
            return body_end
        if word == "extern" and tokens[index + 1][0] == '""':
            if tokens[index + 2][0] == "{":
                body_end = group_end(tokens, index + 2)
                self.walk(index + 3, body_end - 1, anonymous)
                return body_end
            return self.skip_to_semicolon(index, end)
        if word in TEST_MACROS and tokens[index + 1][0] == "(":
            arguments = [text for text, _ in tokens[index + 2 : group_end(tokens, index + 1) - 1] if text != ","]
            after = group_end(tokens, index + 1)
            if anonymous and len(arguments) == 2:
                self.record(f"{arguments[0]}_{arguments[1]}_Test", tokens[index][1])
            return group_end(tokens, after) if tokens[after][0] == "{" else after
        if is_macro(word) and tokens[index + 1][0] == "(":
            # A macro such as Q_DECLARE_METATYPE(...) with or without a semicolon.
            after = group_end(tokens, index + 1)
            return after + 1 if after < end and tokens[after][0] == ";" else after

        # An ordinary declaration: gather it to its ';' or its body. Words are
        # (text, line, index); a declarator's name is the last word before its
        # initialiser, its ',' or the ';'.
        words = []
        names = []
        start = 0  # where the words of the current declarator begin
        aliased = None
        class_key = False
        class_name = None
        function_name = None
        while index < end:
            text, line = tokens[index]
            if text == "template" and tokens[index + 1][0] == "<":
                index = group_end(tokens, index + 1)
                continue
            if text in ("[[", "alignas", "__attribute__"):
                index = self.skip_attribute(index)
                continue
            if text == ";":
                index += 1
                break
            if text == "," and function_name is None:
                if len(words) > start:
                    names.append(words[-1])
                start = len(words)
                index += 1
                continue
            if text == "=" and function_name is None:
                if len(words) > start:
                    names.append(words[-1])
                after = self.skip_initialiser(index + 1, end)
                if aliased is None:
                    aliased = " ".join(text for text, _ in tokens[index + 1 : after])
                start = len(words)
                index = after
                continue
            if text == "(":
                if function_name is None and len(words) > start:
                    function_name = self.called(words, index)
                index = group_end(tokens, index)
                continue
            if text in ("[", "<") and not class_key:
                index = group_end(tokens, index) if text == "[" else self.skip_angles(index)
                continue
            if text == ":" and function_name is not None:
                index = self.skip_member_initialisers(index + 1)
                continue
            if text == "{":
                body_end = group_end(tokens, index)
                if class_key and class_name is None:
                    # A class's body: its name is the word after the class key.
                    class_name = words[0] if words else None
                    class_name = class_name or ("", line, index)
                    start = len(words)
                elif function_name is not None:
                    index = body_end  # a function's body ends its definition
                    break
                elif len(words) > start:
                    names.append(words[-1])  # Type name{...}
                    start = len(words)
                index = body_end
                continue
            if text in CLASS_KEYS and not words:
                class_key = True
                index += 1
                # The name comes next; bases after ':' are not names.
                while index < end:
                    if tokens[index][0] in ("class", "struct"):
                        index += 1
                    elif tokens[index][0] in ("[[", "alignas"):
                        index = self.skip_attribute(index)
                    else:
                        break
                if re.fullmatch(r"\w+", tokens[index][0]):
                    words.append((*tokens[index], index))
                    index += 1
                while index < end and tokens[index][0] not in ("{", ";"):
                    index += 1
                continue
            if re.fullmatch(r"\w+|::|~|operator", text):
                words.append((text, line, index))
            index += 1

        if function_name is not None:
            names = [function_name]
        elif len(words) > start:
            names.append(words[-1])
        if class_key:
            if class_name is None:
                return max(index, first + 1)  # a class defined elsewhere: class Name;
            names = [class_name] + names[1:] if names[:1] == [class_name] else [class_name] + names
        self.judge(words, names, class_key, function_name is not None, aliased, anonymous)
        return max(index, first + 1)

    def judge(self, words, names, class_key, function, aliased, anonymous):
        plain = [w[0] for w in words]
        if not plain or plain[0] in ("using", "typedef", "friend", "static_assert", "extern", "return"):
            if plain[:1] == ["using"] and len(plain) >= 2 and aliased is not None and anonymous:
                self.record(plain[1], words[1][1], aliased)
            elif plain[:1] == ["typedef"] and anonymous:
                self.record(plain[-1], words[-1][1], " ".join(plain[1:-1]))
            return
        local = anonymous or "static" in plain
        if not local and not function and not class_key and ("const" in plain or "constexpr" in plain):
            local = "inline" not in plain and "extern" not in plain
        for name, line, position in names:
            qualified = position > 0 and self.tokens[position - 1][0] == "::"
            if local and name and not qualified and not is_macro(name) and name != "operator":
                self.record(name, line)

    def record(self, name, line, aliased=None):
        self.found.setdefault(name, (line, aliased))

    def called(self, words, index):
        """The declared name just before a '(' (an operator's whole name)."""
        operator = [word for word in words[-3:] if word[0] == "operator"]
        if operator:
            return "operator" + self.tokens[index - 1][0], operator[0][1], operator[0][2]
        return words[-1]

    def skip_initialiser(self, index, end):
        """To the ',' or ';' that ends an initialiser."""
        while index < end and self.tokens[index][0] not in (",", ";"):
            text = self.tokens[index][0]
            if text in ("(", "[", "{"):
                index = group_end(self.tokens, index)
            elif text == "<":
                index = max(self.skip_angles(index), index + 1)
            else:
                index += 1
        return index

    def skip_attribute(self, index):
        text = self.tokens[index][0]
        if text == "[[":
            while self.tokens[index][0] != "]]":
                index += 1
            return index + 1
        return group_end(self.tokens, index + 1) if self.tokens[index + 1][0] == "(" else index + 1

    def skip_angles(self, index):
        depth = 0
        while index < len(self.tokens):
            text = self.tokens[index][0]
            if text in ("(", "[", "{"):
                index = group_end(self.tokens, index)
                continue
            if text == "<":
                depth += 1
            elif text == ">":
                depth -= 1
                if depth == 0:
                    return index + 1
            elif text in (";", "{", ")"):
                return index  # a comparison, not a template's arguments
            index += 1
        return index

    def skip_member_initialisers(self, index):
        """Past a constructor's member initialisers, to its body's '{'."""
        tokens = self.tokens
        while index < len(tokens):
            text = tokens[index][0]
            if text == "(":
                index = group_end(tokens, index)
            elif text == "{":
                if tokens[index - 1][0] in (")", "}"):
                    return index
                index = group_end(tokens, index)
            elif text == "<":
                index = self.skip_angles(index)
            else:
                index += 1
        return index

    def skip_to_semicolon(self, index, end):
        while index < end and self.tokens[index][0] != ";":
            if self.tokens[index][0] in ("(", "[", "{"):
                index = group_end(self.tokens, index)
            else:
                index += 1
        return index + 1


def file_local_names(path):
    with open(path, encoding="utf-8") as source:
        declarations = Declarations(tokens_of(source.read()))
    declarations.walk(0, len(declarations.tokens), False)
    return declarations.found


def main():
    listing_path, source_dir, build_dir = sys.argv[1:]
    source_dir = os.path.realpath(source_dir)
    build_dir = os.path.realpath(build_dir)
    clashes = []
    targets = 0
    with open(listing_path, encoding="utf-8") as listing:
        for row in listing:
            target, folder, sources = row.rstrip("\n").split("\t")
            targets += 1
            owners = collections.defaultdict(list)  # name -> [(place, aliased type or None)]
            for source in sorted(set(sources.split(";"))):
                path = os.path.realpath(os.path.join(folder, source))
                written = path.startswith(source_dir + os.sep) and not path.startswith(build_dir + os.sep)
                if not path.endswith(".cpp") or not written:
                    continue
                for name, (line, aliased) in file_local_names(path).items():
                    owners[name].append((f"{os.path.relpath(path, source_dir)}:{line}", aliased))
            for name, declarations in sorted(owners.items()):
                kinds = {aliased for _, aliased in declarations}
                if len(declarations) > 1 and (len(kinds) > 1 or None in kinds):
                    places = ", ".join(place for place, _ in declarations)
                    clashes.append(f"{target}: {name} is local to each of {places}")
    for clash in clashes:
        print(clash)
    if clashes:
        print(
            f"{len(clashes)} names local to a source are declared again by another source of the same target; "
            "the two break the build when one batch holds both: give each a name of its own, or share one"
        )
        sys.exit(1)
    print(f"{targets} targets, no name local to a source declared twice in one")


main()
