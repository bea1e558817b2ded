#!/usr/bin/env bash
# Fails when the product (everything but tests, benchmarks, fuzz targets and
# tools) writes a file any other way than whole or not at all: through
# CheckedSaveFile, SaveFileWhole, SaveWorkingFileWhole, CopyFileWhole or
# MoveFileWhole (platform/core/savefile.h), or the imaging kit's save, which
# writes onto a CheckedSaveFile.  Qt's own QSaveFile, a QFile opened for
# writing, fopen, streams and the libraries' own file writers take a write
# cut short by a full disk for done, and leave the user a cut file where the
# earlier one was.
#   filewriters.sh <source root> [exceptions]
#
# It reads every C and C++ file (.c .cc .cpp .cxx .h .hh .hpp .hxx ...) as
# code: comments, the insides of string literals and #include lines are not
# read, and a call may be split over lines.  It catches
#   - a QSaveFile, QTemporaryFile, QLockFile or QSettings made (declared,
#     built, made by new or by a smart pointer's maker, called or named:
#     make_unique, make_shared, allocate_shared, QSharedPointer<T>::create;
#     derived from, given by value to a template: std::optional<QSaveFile>,
#     or a template's default argument: template <typename W = QSaveFile>);
#     QFile::copy, link;
#   - a device's open() with any mode but reading (a mode held in a variable
#     counts as writing), unless the device is a CheckedSaveFile or a QBuffer
#     there: declared so in the same function and still in scope (not in a
#     block, lambda, if or for closed before), or, for a name the function
#     does not declare, a member its class declares so (in the file or the
#     header beside it);
#   - QImageWriter, QPdfWriter, QSvgGenerator, QTextDocumentWriter and any
#     save(...) given a file name, or a device that is no such CheckedSaveFile
#     or QBuffer (at construction, setFileName, setDevice, setOutputDevice);
#     QPrinter's output file, QProcess's output files;
#   - fopen, freopen, fdopen, g_fopen, TIFFOpen with a mode that writes or a
#     mode not written out; tmpfile, mkstemp and their kin, creat; POSIX
#     open/openat with flags that are not only reading (numbers and variables
#     included), and O_WRONLY, O_RDWR, O_CREAT, O_TRUNC, O_APPEND anywhere;
#     system() and popen(), whose shell can redirect into a file;
#   - truncate, ftruncate, fallocate, posix_fallocate, filesystem
#     resize_file, QFile::resize (static, or on a device declared a QFile,
#     QSaveFile, QTemporaryFile or QFileDevice);
#   - rename, renameat, g_rename, filesystem rename, QFile::rename and
#     QDir::rename (a member rename on anything not declared another type);
#   - C++ file streams, filesystem copies, GLib's file writers
#     (g_file_set_contents, ...), libvips writers to files and targets
#     (write_to_file, *save, *save_target, vips_target_new_to_file, ...),
#     giflib and exiv2 writers; libzip's zip_open with any flags but
#     ZIP_RDONLY (the archive is written, edits and all, when closed), its
#     edits (zip_file_add, zip_file_replace, zip_delete, ...);
#   - a writer reached without a call: a writer function named bare (a
#     function pointer, an argument, a macro standing for it), a member
#     function pointer to a writer (&QFile::resize), Qt's static writers
#     named without "&" (QFile::rename as a pointer or in a macro), and a
#     writer class named in a macro, a using or a typedef, or given to a
#     macro.
# It reads names, not types nor values: a writer's name made at run time
# (dlsym) or pasted by a macro (##), a pointer a library hands back, a macro
# of a header outside the product, a writer of a library not listed here,
# and a device hidden by a CheckedSaveFile whose scope ends with no brace
# (the head of an if or for whose body has none) are not seen.  Each finding is printed as file:line with what it does and
# the function (or class) it is in.  A writer that is none of the user's,
# the album's or the updater's files is excused in the exceptions
# (filewriters.exceptions beside this script unless another is given): each
# names its file, its function, its rule, a fragment of its one place that
# takes in that writer (not another on the same line) and why it may stay.
# An exception that excuses no place, or more than one, fails the check too.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$1
exceptions=$(realpath "${2:-$here/filewriters.exceptions}")
cd "$root"

program=$(
  cat <<'PERL'
use strict;
use warnings;

my $writers = qr/QImageWriter|QPdfWriter|QSvgGenerator|QTextDocumentWriter/;
my $checked = qr/^(?:CheckedSaveFile|QBuffer)$/;

sub squeeze {
    my ($text) = @_;
    $text =~ s/\s+/ /g;
    $text =~ s/^ | $//g;
    return $text;
}

# ---- The exceptions: "file | function | rule | fragment", why below it.
my @exceptions;
sub read_exceptions {
    my ($name) = @_;
    open(my $in, "<", $name) or die "filewriters: cannot read $name\n";
    while (my $line = <$in>) {
        next if $line =~ /^\s*(#|$)/;
        if ($line =~ /^\s/) {
            die "filewriters: a reason before any exception: $line" unless @exceptions;
            $exceptions[-1]{why} = squeeze("$exceptions[-1]{why} $line");
            next;
        }
        my ($file, $place, $rule, $what) = map { squeeze($_) } split /\s\|\s/, $line, 4;
        die "filewriters: an exception is file | function | rule | fragment: $line"
            unless defined $what && $what ne "";
        push @exceptions, {file => $file, place => $place, rule => $rule, what => squeeze($what),
                           why => "", uses => 0};
    }
}

# ---- A source file as three texts of the same length: code (comments
# blanked: they name writers without writing), scan (the insides of literals
# and #include lines blanked too: no rule reads a message or a header name)
# and shape (every preprocessor line blanked: the braces that make places).
my %sources;
sub blank { my ($text) = @_; $text =~ s/[^\n]/ /g; return $text; }
sub source {
    my ($file) = @_;
    return $sources{$file} if exists $sources{$file};
    open(my $in, "<", $file) or return $sources{$file} = undef;
    my $text = do { local $/; <$in> };
    close $in;
    my ($code, $scan) = ("", "");
    while ($text =~ m{\G(?:
            (//[^\n]*|/\*.*?\*/)
          | ((?:u8|[uUL])?R"([^(\s"]*)\() (.*?) (\)\3")
          | ((?:u8|[uUL])?(["'])) ((?:[^"'\\\n]|\\.|(?!\7)["'])*) (\7)
          | ([^/"'R\d]+|\d[\w.]*(?:'\w+)*|.)
        )}gsx) {
        if (defined $1) {
            $code .= blank($1);
            $scan .= blank($1);
        } elsif (defined $2) {
            $code .= "$2$4$5";
            $scan .= $2 . blank($4) . $5;
        } elsif (defined $6) {
            $code .= "$6$8$9";
            $scan .= $6 . blank($8) . $9;
        } else {
            $code .= $10;
            $scan .= $10;
        }
    }
    $scan =~ s/^([ \t]*#[ \t]*include\b[^\n]*)/blank($1)/gme;
    (my $shape = $scan) =~ s/^([ \t]*#(?:[^\n]*\\\n)*[^\n]*)/blank($1)/gme;
    my $src = {file => $file, code => $code, scan => $scan};
    $src->{places} = places($shape);
    return $sources{$file} = $src;
}

# ---- Places: each function body with its head (the signature and a
# constructor's initialisers), and each class with its head, by name.  A
# block at namespace level that is no class (a function, a table with its
# initialiser) is a body; what is inside a body is that body's.
sub strip_head {
    my ($head) = @_;
    $head =~ s/\b(?:__attribute__|alignas|Q_[A-Z_]+)\s*\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\)/ /g;
    $head =~ s/\[\[.*?\]\]/ /gs;
    # A template's parameters, brackets balanced.
    while ($head =~ /\btemplate\s*</g) {
        my ($from, $depth, $at) = ($-[0], 1, $+[0]);
        while ($depth > 0 && $at < length $head) {
            my $c = substr($head, $at++, 1);
            $depth += $c eq "<" ? 1 : $c eq ">" ? -1 : 0;
        }
        substr($head, $from, $at - $from) = " " x ($at - $from);
        pos($head) = $at;
    }
    return $head;
}
sub body_name {
    my ($head) = @_;
    return $1 if $head =~ /((?:\w+::)*operator\s*(?:\(\s*\)|[^\s(]+))\s*\(/;
    return $1 if $head =~ /\benum\b(?:\s+(?:class|struct))?\s+(\w+)/;
    # Template arguments go first: "std::function<void(T &)> &hook()".
    1 while $head =~ s/<[^<>{};]*>/ /g;
    if ($head =~ /^([^(]*?)(?<![=!<>])=(?!=)/s) {
        my $left = $1;
        $left =~ s/\[[^\]]*\]//g;
        return $1 if $left =~ /([\w:]+)\s*$/;
    }
    return $1 if $head =~ /([~\w:]+)\s*(?:<[^()]*>)?\s*\(/;
    return $1 if $head =~ /(\w+)\W*$/;
    return "?";
}
sub unclosed {
    my ($text) = @_;
    return ($text =~ tr/(//) > ($text =~ tr/)//);
}
sub places {
    my ($shape) = @_;
    my (@places, @containers, $body);
    my ($head, $in_head) = (0, 0);
    while ($shape =~ /([{};])/g) {
        my ($c, $at) = ($1, pos($shape) - 1);
        # Braces inside a head's brackets (a default "= {}", a lambda given
        # to a member initialiser) belong to the head.
        if (!$body && ($in_head || ($c eq "{" && unclosed(substr($shape, $head, $at - $head))))) {
            $in_head += $c eq "{" ? 1 : $c eq "}" ? -1 : 0;
            next;
        }
        if ($body) {
            $body->{depth} += $c eq "{" ? 1 : $c eq "}" ? -1 : 0;
            next if $body->{depth} > 0 || $c ne "}";
            # A member initialised in braces ends its brace, not the body.
            next if substr($shape, $at + 1, 200) =~ /^\s*[,{]/;
            $body->{end} = $at;
            push @places, $body;
            undef $body;
            $head = $at + 1;
            next;
        }
        if ($c eq ";") {
            $head = $at + 1;
            next;
        }
        if ($c eq "}") {
            my $container = pop @containers;
            if ($container && defined $container->{name}) {
                $container->{end} = $at;
                push @places, $container;
            }
            $head = $at + 1;
            next;
        }
        my $text = substr($shape, $head, $at - $head);
        my $start = $head + length(($text =~ /^(\s*)/)[0]);
        my $bare = strip_head($text);
        my ($outer) = map { $_->{name} } grep { defined $_->{name} } reverse @containers;
        if ($bare =~ /\bnamespace\b|\bextern\s*"\s*"\s*$/) {
            push @containers, {};
            $head = $at + 1;
        } elsif ($bare =~ /\b(?:class|struct|union)\b/ && $bare !~ /[(=]|\benum\b/) {
            (my $name = $bare) =~ s/(?<!:):(?!:).*//s;
            $name =~ s/\bfinal\b//g;
            $name = $name =~ /(\w+)\W*$/ ? $1 : "?";
            $name = "${outer}::$name" if defined $outer;
            push @containers, {name => $name, start => $start, kind => "class"};
            $head = $at + 1;
        } else {
            my $name = body_name($bare);
            $name = "${outer}::$name" if defined $outer && $name !~ /::/;
            $body = {name => $name, start => $start, depth => 1, kind => "body"};
        }
    }
    push @places, {%$body, end => length $shape} if $body;
    return \@places;
}
sub body_at {
    my ($src, $at) = @_;
    for (@{$src->{places}}) {
        return $_ if $_->{kind} eq "body" && $_->{start} <= $at && $at <= $_->{end};
    }
    return undef;
}
sub place_at {
    my ($src, $at) = @_;
    my $body = body_at($src, $at);
    return $body->{name} if $body;
    my ($class) = sort { $b->{start} <=> $a->{start} }
        grep { $_->{kind} eq "class" && $_->{start} <= $at && $at <= $_->{end} } @{$src->{places}};
    return $class ? $class->{name} : "(file)";
}
# What a class declares: the text outside every body.
sub class_text {
    my ($src) = @_;
    return "" unless $src;
    return $src->{outside} if defined $src->{outside};
    my $text = $src->{scan};
    for (grep { $_->{kind} eq "body" } @{$src->{places}}) {
        my $length = $_->{end} - $_->{start} + 1;
        substr($text, $_->{start}, $length) = blank(substr($text, $_->{start}, $length));
    }
    return $src->{outside} = $text;
}
sub header_of {
    my ($src) = @_;
    (my $stem = $src->{file}) =~ s/\.\w+$//;
    return undef if $stem eq $src->{file};
    for my $ext ("h", "hpp", "hh", "hxx") {
        my $header = "$stem.$ext";
        return source($header) if $header ne $src->{file} && -f $header;
    }
    return undef;
}

# ---- Names, calls and their arguments.

# Every match of a pattern in the scanned text: where it starts and ends, and
# what it caught.
sub matches {
    my ($src, $re) = @_;
    my @found;
    while ($src->{scan} =~ /$re/g) {
        push @found, [$-[0], $+[0], $1, $2];
    }
    return @found;
}

# Every call of a member function named by the pattern: where its object
# begins, where the call's bracket opens (+1), the object's name (undefined
# for an expression such as "QFile(name)" or "files[i]"), the function.
sub member_calls {
    my ($src, $method) = @_;
    my @calls;
    for (matches($src, qr/(?:\.|->)\s*($method)\s*\(/)) {
        my ($at, $end, $function) = @$_;
        my $before = substr($src->{scan}, $at > 200 ? $at - 200 : 0, $at > 200 ? 200 : $at);
        next unless $before =~ /(?:\b(\w+)|[)\]])\s*$/;
        push @calls, [$at - (length($before) - $-[0]), $end, $1, $function];
    }
    return @calls;
}

# The arguments of the call whose bracket opens at $open: each as scanned
# and as written (literals whole), and where the call closes.
sub arguments {
    my ($src, $open) = @_;
    my ($depth, $from, @args) = (0, $open + 1);
    pos($src->{scan}) = $open;
    while ($src->{scan} =~ /([(){}\[\],])/g) {
        my ($c, $at) = ($1, pos($src->{scan}) - 1);
        if ($c =~ /[({\[]/) {
            $depth++;
        } elsif ($c eq "," && $depth == 1) {
            push @args, $from;
            $from = $at + 1;
        } elsif ($c =~ /[)}\]]/ && --$depth == 0) {
            push @args, $from;
            my @texts;
            for my $i (0 .. $#args) {
                my $to = $i < $#args ? $args[$i + 1] - 1 : $at;
                push @texts, {scan => squeeze(substr($src->{scan}, $args[$i], $to - $args[$i])),
                              code => squeeze(substr($src->{code}, $args[$i], $to - $args[$i]))};
            }
            @texts = () if @texts == 1 && $texts[0]{scan} eq "";
            return (\@texts, $at);
        }
    }
    return ([], length $src->{scan});
}

sub text_of {
    my ($text, $at, $length) = @_;
    return substr($text, $at > $length ? $at - $length : 0, $at > $length ? $length : $at);
}
sub text_before {
    my ($src, $at, $length) = @_;
    return text_of($src->{scan}, $at, $length);
}

# Whether what stands before a name leaves it used, not declared: a type
# before it declares it ("int open(", "std::unique_ptr<T> open("), "a &&"
# before it is a condition.
sub used {
    my ($before) = @_;
    return 1 if $before =~ /&&\s*$/;
    return 0 if $before =~ /(?<!-)>\s*[*&]*\s*$/;
    return 1 unless $before =~ /\b(\w+)\s*[*&]*\s*$/;
    return $1 =~ /^(?:return|else|do|case|throw|co_return|co_await)$/;
}

# Whether the name at $at is called as a free function (bare, std:: or the
# global ::), not as a member, another namespace's, nor declared.
sub free_call {
    my ($src, $at) = @_;
    my $before = text_before($src, $at, 120);
    return 1 if $before =~ /\bstd\s*::\s*$/;
    return 0 if $before =~ /\w\s*::\s*$|(?:\.|->)\s*$/;
    $before =~ s/::\s*$//;
    return used($before);
}

# Whether the name at $at is called bare or through any namespace or class
# ("fs::rename(", "QFile::rename("), not as a member nor declared.
sub named_call {
    my ($src, $at) = @_;
    my $before = text_before($src, $at, 160);
    return 0 if $before =~ /(?:\.|->)\s*$/;
    1 while $before =~ s/(?:\b\w+\s*)?::\s*$//;
    return used($before);
}

# Whether $at is in a macro's definition (its lines joined by "\").
sub in_define {
    my ($src, $at) = @_;
    my $line = rindex($src->{scan}, "\n", $at) + 1;
    $line = rindex($src->{scan}, "\n", $line - 2) + 1 while $line > 1 && substr($src->{scan}, $line - 2, 1) eq "\\";
    return substr($src->{scan}, $line, $at - $line) =~ /^[ \t]*#[ \t]*define\b/;
}

# The type of the object whose member is called at $at (from member_calls):
# as declared for a name, the class for "QFile(name)" or "QDir()", else
# undefined.
sub object_type {
    my ($src, $at, $name) = @_;
    return declared_type($src, $at, $name) if defined $name;
    my $object = substr($src->{scan}, $at, 1) eq ")" ? text_before($src, $at + 1, 200) : "";
    return $object =~ /\b(\w+)\s*\((?:[^()]|\([^()]*\))*\)$/ ? $1 : undef;
}

my $keywords = qr/^(?:return|delete|new|throw|case|goto|else|do|sizeof|typename|using|co_return|co_await
                     |co_yield|operator|const|volatile|static|extern|inline|constexpr|mutable|explicit
                     |virtual|friend|typedef|struct|class|enum|public|private|protected|and|or|not|if
                     |while|for|switch)$/x;

# The type the last declaration of name in text gives it: "QFile out(...)",
# "CheckedSaveFile &out", "std::unique_ptr<CheckedSaveFile> m_file",
# "m_file = std::make_unique<CheckedSaveFile>(...)", "out = new ...".
sub last_declaration {
    my ($text, $name) = @_;
    my $type;
    while ($text =~ /\b\Q$name\E\b/g) {
        my ($from, $to) = ($-[0], $+[0]);
        my $before = substr($text, $from > 200 ? $from - 200 : 0, $from > 200 ? 200 : $from);
        my $after = substr($text, $to, 200);
        if ($before =~ /\b(?:unique_ptr|shared_ptr|QScopedPointer|QSharedPointer|QPointer)\s*<\s*([\w:]+)\s*>\s*
                        (?:const\s*)?&?\s*$/x && $after !~ /^\s*(?:\.|->|::)/) {
            $type = $1;
        } elsif ($after =~ /^\s*(?:=|\.reset\s*\()\s*(?:std::make_(?:unique|shared)\s*<\s*([\w:]+)|new\s+([\w:]+))/) {
            $type = $1 // $2;
        } elsif ($after =~ /^\s*[({;=,)\[]/ &&
                 $before =~ /\b([A-Za-z_][\w:]*)\s*(?:<[^;{}()]*>)?\s*(?:const\s+)?[*&]*\s*(?:const\s+)?$/ &&
                 $1 !~ $keywords) {
            $type = $1;
        }
    }
    $type =~ s/^.*::// if defined $type;
    return $type;
}

# The type of name where it is used at $at: as the function declares it
# there, or, when the function does not, as its class does (a member).
# A body's text up to a place as it stands in scope there: every block that
# closed before it (an inner scope, a lambda, an if, for, while or catch)
# blanked with the brackets of its head, so what it declared is not taken
# for the name's meaning after it.
sub in_scope {
    my ($text) = @_;
    my (@open, @closed);
    while ($text =~ /([{}])/g) {
        my $at = pos($text) - 1;
        if ($1 eq "{") {
            push @open, $at;
            next;
        }
        my $from = pop @open // next;
        # The head: the brackets just before the block, past a lambda's
        # qualifiers and return type.
        my $window = text_of($text, $from, 120);
        (my $head = $window) =~ s/\s*(?:(?:mutable|constexpr|noexcept)\s*|->\s*[\w:<>*&\s]*?)*$//;
        if ($head =~ /\)$/) {
            my ($depth, $i) = (0, $from - length($window) + length($head) - 1);
            for (; $i >= 0; $i--) {
                my $c = substr($text, $i, 1);
                $depth += $c eq ")" ? 1 : $c eq "(" ? -1 : 0;
                last if $depth == 0;
            }
            $from = $i if $i >= 0;
        }
        push @closed, [$from, $at + 1];
    }
    substr($text, $_->[0], $_->[1] - $_->[0]) = blank(substr($text, $_->[0], $_->[1] - $_->[0])) for @closed;
    return $text;
}

sub declared_type {
    my ($src, $at, $name) = @_;
    my $body = body_at($src, $at);
    if ($body) {
        my $type = last_declaration(in_scope(substr($src->{scan}, $body->{start}, $at - $body->{start})), $name);
        return $type if defined $type;
    }
    for my $text (class_text($src), class_text(header_of($src))) {
        my $type = last_declaration($text, $name);
        return $type if defined $type;
    }
    return undef;
}

# Whether a writer's first argument is a checked device: "&out", "out",
# "m_file.get()" naming a CheckedSaveFile or a QBuffer there.
sub checked_target {
    my ($src, $at, $arg) = @_;
    my $target = $arg->{scan};
    $target =~ s/^&\s*//;
    $target =~ s/^this\s*->\s*//;
    $target =~ s/\s*(?:\.|->)\s*(?:get|data)\s*\(\s*\)$//;
    return 0 unless $target =~ /^\w+$/;
    my $type = declared_type($src, $at, $target);
    return defined $type && $type =~ $checked;
}

sub reads_only {
    my ($mode) = @_;
    $mode =~ s/\b(?:QIODevice(?:Base)?|QFile(?:Device)?|QSaveFile|QBuffer|OpenModeFlag)\s*::\s*//g;
    $mode =~ s/\b(?:ReadOnly|Text|Unbuffered|ExistingOnly|OpenMode)\b|[\s|()]//g;
    return $mode eq "";
}

# ---- The rules.
my @findings;
sub found {
    my ($src, $at, $end, $rule) = @_;
    my $code = $src->{code};
    my $from = $at > 0 ? rindex($code, "\n", $at - 1) + 1 : 0;
    my $to = index($code, "\n", $end > 0 ? $end - 1 : 0);
    $to = length $code if $to < 0;
    push @findings, {file => $src->{file}, line => 1 + (substr($code, 0, $at) =~ tr/\n//),
                     rule => $rule, place => place_at($src, $at), at => $at, end => $end,
                     from => $from, to => $to, text => squeeze(substr($code, $from, $to - $from))};
}

# A T made: declared, built, made by make_unique or new, or derived from
# (patterns apart, each quick to find).
# A T given to a template as a value (std::optional<T>, a list of them) is
# made there too; a smart pointer only holds one made elsewhere, but its
# makers make one, called or named (std::make_shared<T>, allocate_shared,
# QSharedPointer<T>::create).  A T that is a template's default argument
# ("template <typename W = QSaveFile>") is made wherever the template makes
# its W.
my $holders = qr/unique_ptr|shared_ptr|weak_ptr|QScopedPointer|QSharedPointer|QWeakPointer|QPointer/;
my $makers = qr/make_unique|make_unique_for_overwrite|make_shared|make_shared_for_overwrite|allocate_shared
               |allocate_shared_for_overwrite/x;
sub made {
    my ($t) = @_;
    return (qr/\b$t\b(?=\s*(?:>\s*)?[({]|\s+\w+\s*[({;])/, qr/\b(?:new|public|protected|private|virtual)\s+$t\b/,
            qr/\bclass\s+\w+\s*(?:final\s*)?:\s*$t\b/,
            qr/(?:\b(?!(?:$holders|$makers)\b)\w+\s*<|,)\s*(?:const\s+)?(?:::\s*)?$t\s*(?=[,>])/,
            qr/\b(?:$makers)\s*<\s*(?:::\s*)?$t\b/, qr/\b$t\s*>\s*::\s*create\b/,
            qr/(?:<|,)\s*(?:typename|class)\b(?:\s*\.\.\.)?\s*\w*\s*=\s*(?:::\s*)?$t\b/);
}
# What the writers are called where the rules below meet them by name.
my $file_devices = qr/^(?:QFile|QFileDevice|QSaveFile|QTemporaryFile)$/;
my $writer_types = qr/QSaveFile|QTemporaryFile|QLockFile|QSettings|QImageWriter|QPdfWriter|QSvgGenerator
                     |QTextDocumentWriter/x;
my $named_writers =
    qr/\b((?:fopen|fopen64|freopen|freopen64|fdopen|g_fopen|g_freopen|TIFFOpen|open|open64|openat|openat64|g_open
          |creat|creat64|tmpfile|tmpfile64|mkstemp|mkstemps|mkostemp|mkostemps|g_mkstemp|g_mkstemp_full|g_creat
          |mkfifo|system|popen|truncate|truncate64|ftruncate|ftruncate64|fallocate|fallocate64|posix_fallocate
          |posix_fallocate64|rename|renameat|renameat2|g_rename
          |copy_file|copy_symlink|resize_file|zip_open|zip_open_from_source|g_file_set_contents
          |g_file_set_contents_full|g_key_file_save_to_file|vips_image_write_to_file|vips_image_write_to_target
          |vips_target_new_to_file|vips_target_new_to_descriptor))\b(?!\s*\()/x;
my $member_pointers =
    qr/&\s*(?:\w+\s*::\s*)*(\w+)\s*::\s*(?:open|rename|resize|copy|link|save|setFileName|setDevice|setOutputDevice
                                   |setOutputFileName|setStandardOutputFile|setStandardErrorFile|write_to_file
                                   |write_to_target|writeMetadata|\w+save|\w+save_target)\b(?!\s*\()/x;
# Each rule's patterns are kept apart, and each alternation is of whole
# words: perl then finds them quickly, and the check runs in every ctest run.
my $vips_savers = join "|", map { "${_}save" }
    qw(jpeg png tiff webp gif heif avif jp2k jxl magick ppm csv matrix raw fits dz vips rad nifti);
my @patterns = (
    ["QSaveFile", made("QSaveFile")],
    ["QTemporaryFile", made("QTemporaryFile"), qr/\bQTemporaryFile::createNativeFile\b/],
    ["QLockFile", made("QLockFile")],
    ["QSettings", made("QSettings")],
    ["QFile::copy", qr/\bQ(?:Temporary)?File::(?:copy|link)\s*\(/],
    ["filesystem copy", qr/\bcopy_(?:file|symlink)\s*\(/, qr/\b(?:fs|filesystem)::copy\s*\(/],
    ["C file writer",
        qr/\b(?:tmpfile|tmpfile64|mkstemp|mkstemps|mkostemp|mkostemps|creat|creat64|g_mkstemp|g_mkstemp_full
              |g_creat|mkfifo)\s*\(/x],
    ["C++ stream",
        qr/\b(?:ofstream|wofstream|fstream|wfstream|basic_ofstream|basic_fstream|filebuf|wfilebuf|basic_filebuf)\b/],
    ["GLib file writer",
        qr/\bg_(?:file_set_contents|file_set_contents_full|file_replace|file_replace_async|file_replace_contents
                 |file_replace_contents_async|file_replace_contents_bytes_async|file_replace_readwrite|file_create
                 |file_create_readwrite|file_append_to|file_copy|file_open_tmp|file_new_tmp
                 |key_file_save_to_file)\s*\(/x],
    ["libvips file writer",
        qr/\b(?:vips_image_write_to_file|vips_image_write_to_target|write_to_file|write_to_target
              |vips_target_new_to_file|vips_target_new_to_descriptor|vips_image_new_temp_file)\s*\(/x,
        qr/save_target\s*\(/, qr/\bVTarget::new_to_(?:file|descriptor)\s*\(/, qr/\bvips_\w+save\s*\(/,
        qr/\b(?:$vips_savers)\s*\(/],
    ["giflib file writer", qr/\bEGifOpen(?:FileName|FileHandle)\b/],
    # An archive opened for writing is written by zip_close, edits and all.
    ["libzip writer",
        qr/\bzip_(?:file_add|dir_add|add|add_dir|file_replace|replace|delete|rename|file_rename|set_archive_comment
                   |set_file_comment|file_set_comment|set_file_compression|file_set_encryption|file_set_mtime
                   |file_set_dostime|file_set_external_attributes|file_extra_field_set|file_extra_field_delete
                   |file_extra_field_delete_by_id|source_file)\s*\(/x],
    ["truncate", qr/\bresize_file\s*\(/, qr/\bQ(?:File|FileDevice|SaveFile|TemporaryFile)\s*::\s*resize\s*\(/],
    ["exiv2 write", qr/\bwriteMetadata\s*\(/, qr/\bImageFactory::create\s*\(/],
    ["QPrinter output file", qr/\bsetOutputFileName\s*\(/],
    ["process output file", qr/\bsetStandard(?:Output|Error)File\s*\(/],
);

# Where a call's place ends: its closing bracket, when the match opens one.
sub call_end {
    my ($src, $end) = @_;
    return $end unless substr($src->{scan}, $end - 1, 1) =~ /[({]/;
    my (undef, $close) = arguments($src, $end - 1);
    return $close + 1;
}

sub check_source {
    my ($src) = @_;
    for (@patterns) {
        my ($rule, @res) = @$_;
        for my $re (@res) {
            found($src, $_->[0], call_end($src, $_->[1]), $rule) for matches($src, $re);
        }
    }

    # C file calls with a mode: a literal that only reads is no writer.
    for (matches($src, qr/\b(fopen|fopen64|freopen|fdopen|g_fopen|g_freopen|TIFFOpen)\s*\(/)) {
        my ($at, $end) = @$_;
        next unless free_call($src, $at);
        my ($args, $close) = arguments($src, $end - 1);
        next if $args->[1] && $args->[1]{code} =~ /^(?:u8|[uUL])?"[^"wa+]*"$/;
        found($src, $at, $close + 1, "C file writer");
    }

    # POSIX open: flags that are not only reading write, numbers and
    # variables included; the write flags anywhere else, as in a variable.
    my @calls;
    for (matches($src, qr/\b(open|open64|openat|openat64|g_open)\s*\(/)) {
        my ($at, $end, $function) = @$_;
        next unless free_call($src, $at);
        my ($args, $close) = arguments($src, $end - 1);
        push @calls, [$at, $close];
        my $flags = $args->[$function =~ /^openat/ ? 2 : 1] or next;
        (my $rest = $flags->{scan}) =~ s/\b(?:O_RDONLY|O_CLOEXEC|O_NOFOLLOW|O_DIRECTORY|O_NONBLOCK|O_NOCTTY
                                         |O_LARGEFILE|O_PATH|O_NOATIME|0)\b|[\s|()]//gx;
        found($src, $at, $close + 1, "open flags") if $rest ne "";
    }
    for (matches($src, qr/\bO_(?:WRONLY|RDWR|CREAT|TRUNC|APPEND)\b/)) {
        my $at = $_->[0];
        found($src, $at, $_->[1], "open flags") unless grep { $_->[0] <= $at && $at <= $_->[1] } @calls;
    }

    # An archive opened for anything but reading.
    my @archives;
    for (matches($src, qr/\b(?:zip_open|zip_open_from_source)\s*\(/)) {
        my ($at, $end) = @$_;
        next unless free_call($src, $at);
        my ($args, $close) = arguments($src, $end - 1);
        push @archives, [$at, $close];
        my $flags = $args->[1] ? $args->[1]{scan} : "";
        (my $rest = $flags) =~ s/\bZIP_(?:RDONLY|CHECKCONS)\b|[\s|()]//g;
        found($src, $at, $close + 1, "libzip writer") if $rest ne "" || $flags !~ /\bZIP_RDONLY\b/;
    }
    for (matches($src, qr/\bZIP_(?:CREATE|TRUNCATE)\b/)) {
        my $at = $_->[0];
        found($src, $at, $_->[1], "libzip writer") unless grep { $_->[0] <= $at && $at <= $_->[1] } @archives;
    }

    # A file cut to a size, whatever it held, or holed or grown by fallocate.
    for (matches($src, qr/\b(?:truncate|truncate64|ftruncate|ftruncate64|fallocate|fallocate64|posix_fallocate
                              |posix_fallocate64)\s*\(/x)) {
        my ($at, $end) = @$_;
        found($src, $at, call_end($src, $end), "truncate") if free_call($src, $at);
    }
    # (Looked at only where a file device is named, in the file or the
    # header beside it: containers are resized everywhere.)
    my $devices = qr/\bQ(?:File|FileDevice|SaveFile|TemporaryFile)\b/;
    my $named = $src->{scan} =~ $devices || class_text(header_of($src)) =~ $devices;
    for ($named ? member_calls($src, qr/resize/) : ()) {
        my ($at, $end, $name) = @$_;
        next unless (object_type($src, $at, $name) // "") =~ $file_devices;
        found($src, $at, call_end($src, $end), "truncate");
    }

    # A file renamed over another: whole only if it was written whole, and
    # QFile's rename across disks is a copy that takes a cut write for done.
    for (matches($src, qr/\b(?:rename|renameat|renameat2|g_rename)\s*\(/)) {
        my ($at, $end) = @$_;
        found($src, $at, call_end($src, $end), "rename") if named_call($src, $at);
    }
    for (member_calls($src, qr/rename/)) {
        my ($at, $end, $name) = @$_;
        my $type = defined $name ? declared_type($src, $at, $name) : undef;
        next if defined $type && $type ne "auto" && $type !~ /^(?:QFile|QTemporaryFile|QDir)$/;
        found($src, $at, call_end($src, $end), "rename");
    }

    # A writer reached by its name without a call (a function pointer, a
    # macro standing for it, an argument), a member function pointer to a
    # writer, or a writer class behind an alias or a macro.
    for (matches($src, $named_writers)) {
        my ($at, $end, $name) = @$_;
        my $before = text_before($src, $at, 120);
        # A member, a namespace or an object of that name is no writer.
        next if $before =~ /(?:\.|->)\s*$/ || substr($src->{scan}, $end, 20) =~ /^\s*(?:::|\.|->|\[)/;
        if ($before =~ /(\w+)\s*::\s*$/) {
            next unless $1 =~ /^(?:std|filesystem|fs)$/;
        } elsif (!in_define($src, $at)) {
            $before =~ s/::\s*$//;
            next unless used($before) && !defined declared_type($src, $at, $name);
        }
        found($src, $at, $end, "pointer, macro or alias");
    }
    for (matches($src, $member_pointers)) {
        found($src, $_->[0], $_->[1], "pointer, macro or alias") unless $_->[2] =~ $checked;
    }
    # Qt's static writers need no "&" to be taken or to stand in a macro.
    for (matches($src, qr/\bQ(?:File|TemporaryFile|SaveFile|FileDevice|Dir)\s*::\s*(?:rename|copy|link|resize)\b
                          (?!\s*\()/x)) {
        found($src, $_->[0], $_->[1], "pointer, macro or alias");
    }
    for (matches($src, qr/\b(?:$writer_types)\b/)) {
        my ($at, $end) = @$_;
        my $statement = text_before($src, $at, 200);
        $statement =~ s/^.*[;{}]//s;
        next unless in_define($src, $at) || $statement =~ /\busing\s+\w+\s*=|\btypedef\b/ ||
            ($statement =~ /[(,]\s*$/ && substr($src->{scan}, $end, 20) =~ /^\s*[,)]/);
        found($src, $at, $end, "pointer, macro or alias");
    }

    # A shell command can send its output into any file.
    for (matches($src, qr/\b(?:system|popen)\s*\(/)) {
        my ($at, $end) = @$_;
        next unless free_call($src, $at);
        my ($args, $close) = arguments($src, $end - 1);
        found($src, $at, $close + 1, "shell command") if @$args;
    }

    # A device opened for anything but reading that is no checked save.
    for (member_calls($src, qr/open/)) {
        my ($at, $end, $name) = @$_;
        my ($args, $close) = arguments($src, $end - 1);
        next if !@$args || reads_only($args->[@$args > 1 ? 1 : 0]{scan});
        next if defined $name && (declared_type($src, $at, $name) // "") =~ $checked;
        found($src, $at, $close + 1, "open for writing");
    }

    # QFile's own copy and link.
    for (member_calls($src, qr/copy|link/)) {
        my ($at, $end, $name) = @$_;
        my $type = defined $name ? declared_type($src, $at, $name) // "" : "";
        next unless $type =~ /^(?:QFile|QTemporaryFile|QSaveFile|CheckedSaveFile)$/;
        found($src, $at, call_end($src, $end), "QFile::copy");
    }

    # Writers given a file name or a device that is no checked save.
    for (matches($src, qr/\b($writers)\b(?:\s+\w+)?\s*(?:>\s*)?[({]/)) {
        my ($at, $end, $writer) = @$_;
        my ($args, $close) = arguments($src, $end - 1);
        found($src, $at, $close + 1, $writer) if @$args && !checked_target($src, $at, $args->[0]);
    }
    for (member_calls($src, qr/setFileName|setDevice|setOutputDevice/)) {
        my ($at, $end, $name, $setter) = @$_;
        my $type = defined $name ? declared_type($src, $at, $name) : undef;
        next if defined $type && $type ne "auto" && $type !~ /^(?:$writers)$/;
        my ($args, $close) = arguments($src, $end - 1);
        next if !@$args || checked_target($src, $at, $args->[0]);
        found($src, $at, $close + 1, defined $type && $type ne "auto" ? $type : "a writer's $setter");
    }
    for (member_calls($src, qr/save/)) {
        my ($at, $end) = @$_;
        my ($args, $close) = arguments($src, $end - 1);
        found($src, $at, $close + 1, "save to a file") if @$args && !checked_target($src, $at, $args->[0]);
    }
}

read_exceptions($ARGV[0]);
while (my $file = <STDIN>) {
    chomp $file;
    my $src = source($file) or next;
    check_source($src);
}

# Whether the exception's fragment, as written on the finding's lines, takes
# in the writer found there: a second writer on the same lines is not its.
sub names_writer {
    my ($e, $f) = @_;
    return 0 unless index($f->{text}, $e->{what}) >= 0;
    my $fragment = join '\s+', map { quotemeta } split / /, $e->{what};
    my $lines = substr($sources{$f->{file}}{code}, $f->{from}, $f->{to} - $f->{from});
    while ($lines =~ /$fragment/g) {
        return 1 if $f->{from} + $-[0] < $f->{end} && $f->{at} < $f->{from} + $+[0];
    }
    return 0;
}

my $faults = 0;
my %reach;
for my $f (sort { $a->{file} cmp $b->{file} || $a->{at} <=> $b->{at} || $b->{end} <=> $a->{end} } @findings) {
    # One writer found twice under its rule (a class made and derived from,
    # two flags of one call) is one place.
    my $reach = \$reach{"$f->{file}:$f->{rule}"};
    next if defined $$reach && $f->{end} <= $$reach;
    $$reach = $f->{end};
    my @by = grep {
        $_->{file} eq $f->{file} && $_->{place} eq $f->{place} && $_->{rule} eq $f->{rule} && names_writer($_, $f)
    } @exceptions;
    $_->{uses}++ for @by;
    next if @by;
    print "$f->{file}:$f->{line}: writes a file through $f->{rule}, not whole or not at all",
          " (CheckedSaveFile, SaveFileWhole, SaveWorkingFileWhole, CopyFileWhole, MoveFileWhole)",
          " [in $f->{place}]\n";
    $faults++;
}
for my $e (@exceptions) {
    my $named = "$e->{file} | $e->{place} | $e->{rule} | $e->{what}";
    if ($e->{uses} != 1) {
        print $e->{uses} ? "exception excuses $e->{uses} places, not one (name its place): $named\n"
                         : "exception excuses nothing (remove it): $named\n";
        $faults++;
    }
    if ($e->{why} eq "") {
        print "exception says not why its writer may stay: $named\n";
        $faults++;
    }
}
if ($faults) {
    print "$faults writer(s) of files outside the checked save, or exceptions out of place\n";
    exit 1;
}
print "file writers: every file written whole or not at all\n";
PERL
)

find platform designlib appkit photosheet album updater \
    -type d \( -name tests -o -name bench -o -name fuzz \) -prune -o \
    -type f \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' -o -name '*.c++' \
      -o -name '*.h' -o -name '*.hh' -o -name '*.hpp' -o -name '*.hxx' -o -name '*.h++' \
      -o -name '*.ipp' -o -name '*.inl' -o -name '*.tpp' \) -print |
  sort | perl -e "$program" "$exceptions"
