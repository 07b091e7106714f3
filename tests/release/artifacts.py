"""The release's files, used the way a user gets them: the ZIP unpacked and
the MSI installed in fresh Wine prefixes, the Debian package checked, its
installation simulated and the program started from the unpacked package.
Each check starts its own desktop (Xvfb, openbox) and ends everything it
started, its temporary files too.

deb-install installs the package on this machine with apt-get and purges it
again: it needs root and changes the package database for a while, so only
tools/release.sh --check runs it. again builds the release a second time and
compares the files.

Usage: artifacts.py <names|zip|msi|deb|deb-install|again> <dist dir> <version> [<release build dir>]"""

import glob
import hashlib
import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import uuid
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, "..", "e2e", "qt"))
from desktop import Desktop, wait_for  # noqa: E402

SKIP = 77
README = "お読みください.txt"
PANEL_BLUE = (0, 0, 255)
GUIDES = ("guide.ja.html", "guide.html")
GUIDE_IMAGES = sorted("images/" + n for n in os.listdir(os.path.join(SOURCES, "docs", "images"))
                      if n.endswith(".png"))
SHORTCUT_TEXT = "画面上の地図で距離を測ります"
GUIDE_SHORTCUT = "Varnholt の使い方.lnk"


def check(what, got, want):
    if got != want:
        raise AssertionError(f"{what}: got {got!r}, want {want!r}")


def run(argv, **kw):
    kw.setdefault("capture_output", True)
    kw.setdefault("text", True)
    kw.setdefault("timeout", 300)
    return subprocess.run(argv, **kw)


def artifact(dist, pattern):
    found = glob.glob(os.path.join(dist, pattern))
    if len(found) != 1:
        raise AssertionError(f"{len(found)} files {pattern} in {dist}")
    return found[0]


class _Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links, self.lang = [], None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "html":
            self.lang = attrs.get("lang")
        for key in ("src", "href"):
            value = attrs.get(key)
            if value and not re.match(r"[a-z]+:|#", value):
                self.links.append(value)


def guide_check(where, read):
    """The guide beside the program: both HTML files, in their languages,
    and every file they name. read(relative path) gives a file's bytes or
    None where it is missing."""
    for name, lang, heading in (("guide.ja.html", "ja", "使い方"), ("guide.html", "en", "user guide")):
        data = read(name)
        if data is None:
            raise AssertionError(f"no {name} in {where}")
        text = data.decode("utf-8")
        parser = _Links()
        parser.feed(text)
        check(f"the language of {name}", parser.lang, lang)
        if heading not in text:
            raise AssertionError(f"{name} in {where} does not hold the guide: no {heading!r}")
        # A browser shows a line break as a space, which Japanese text has none of.
        spaced = re.findall(r"[^\x00-\x7f]\n[^\x00-\x7f]", text)
        check(f"line breaks between Japanese characters in {name}", spaced, [])
        missing = sorted({link for link in parser.links if read(link) is None})
        check(f"files {name} names that {where} lacks", missing, [])
        shown = sorted({link for link in parser.links if link.startswith("images/")})
        if not shown:
            raise AssertionError(f"{name} shows no picture")
    print(f"the guide in {where}: both languages, every picture")


def folder_reader(folder):
    def read(rel):
        path = os.path.join(folder, rel)
        return open(path, "rb").read() if os.path.isfile(path) else None
    return read


# -- the names ----------------------------------------------------------------

def names(dist, version):
    arch = run(["dpkg", "--print-architecture"], check=True).stdout.strip()
    want = {f"varnholt-{version}-windows-x64.zip", f"varnholt-{version}-windows-x64.msi",
            f"varnholt_{version}_{arch}.deb"}
    check("the release's files", set(os.listdir(dist)), want | {"SHA256SUMS"})
    sums = {}
    for line in open(os.path.join(dist, "SHA256SUMS"), encoding="ascii"):
        digest, name = line.split()
        sums[name] = digest
    check("the files SHA256SUMS lists", set(sums), want)
    for name, digest in sums.items():
        with open(os.path.join(dist, name), "rb") as f:
            check(f"SHA-256 of {name}", hashlib.sha256(f.read()).hexdigest(), digest)

    # The version inside each file is the one in the names.
    msi = os.path.join(dist, f"varnholt-{version}-windows-x64.msi")
    props = dict(line.split("\t", 1) for line in
                 run(["msiinfo", "export", msi, "Property"], check=True).stdout.splitlines()[3:])
    check("the MSI's ProductVersion", props["ProductVersion"], version)
    # Japanese texts need the database in a Japanese code page.
    codepage = run(["msiinfo", "export", msi, "_ForceCodepage"], check=True).stdout.split()
    check("the MSI's code page", codepage[:1], ["932"])
    texts = {"Shortcut": SHORTCUT_TEXT, "LaunchCondition": "新しいバージョンの Varnholt"}
    for table, text in texts.items():
        if text not in run(["msiinfo", "export", msi, table], check=True).stdout:
            raise AssertionError(f"the MSI's {table} table lacks {text!r}")
    summary = run(["msiinfo", "suminfo", msi], check=True).stdout
    check("the MSI's languages", re.findall(r"^Template: (.*)$", summary, re.M), ["x64;1041"])
    deb = os.path.join(dist, f"varnholt_{version}_{arch}.deb")
    check("the package's version",
          run(["dpkg-deb", "-f", deb, "Version"], check=True).stdout.strip(), version)
    with tempfile.TemporaryDirectory() as tmp:
        run(["dpkg-deb", "-x", deb, tmp], check=True)
        metainfo = open(glob.glob(f"{tmp}/usr/share/metainfo/*.metainfo.xml")[0], encoding="utf-8").read()
        check("the metainfo's release", re.findall(r'<release version="([^"]*)"', metainfo), [version])
    with zipfile.ZipFile(os.path.join(dist, f"varnholt-{version}-windows-x64.zip")) as z:
        exe = z.read("varnholt.exe")
    for key in ("FileVersion", "ProductVersion"):
        # A version resource string: its key, padding, then the value, in UTF-16.
        found = re.search((key + "\0").encode("utf-16-le") + rb"(?:\0\0)?((?:[0-9.]\0)+)", exe)
        check(f"the exe's {key}", found and found.group(1).decode("utf-16-le"), version)
    numbers = [int(n) for n in (version.split(".") + ["0", "0", "0"])[:4]]
    fixed = re.search(rb"\xbd\x04\xef\xfe", exe)  # VS_FIXEDFILEINFO's signature
    ms, ls = int.from_bytes(exe[fixed.end() + 4:fixed.end() + 8], "little"), \
        int.from_bytes(exe[fixed.end() + 8:fixed.end() + 12], "little")
    check("the exe's fixed file version", [ms >> 16, ms & 0xffff, ls >> 16, ls & 0xffff], numbers)
    print("names, sums and versions agree:", ", ".join(sorted(want)))


# -- Wine ---------------------------------------------------------------------

def find_wine():
    for path in ("/usr/lib/wine/wine64", shutil.which("wine64") or ""):
        if path and os.access(path, os.X_OK):
            server = next(s for s in ("/usr/lib/wine/wineserver64", "/usr/lib/wine/wineserver",
                                      shutil.which("wineserver") or "") if s and os.access(s, os.X_OK))
            return path, server
    raise AssertionError("no wine64 (Debian: apt-get install wine64)")


class Wine:
    """A fresh prefix of its own; its server is ended when the check ends."""

    def __init__(self, tmp):
        self.wine, self.server = find_wine()
        self.prefix = os.path.join(tmp, "prefix")
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEARCH="win64", WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        self.env.pop("DISPLAY", None)
        res = run([self.wine, "wineboot", "--init"], env=self.env)
        self.wait()
        if not os.path.exists(os.path.join(self.prefix, "system.reg")):
            raise AssertionError(f"wineboot failed: {res.stderr[-2000:]}")

    def __call__(self, *argv, display=None):
        env = dict(self.env, DISPLAY=display) if display else self.env
        # Wine's console writes the code page's bytes (932 under a Japanese locale).
        return run([self.wine, *argv], env=env, stdin=subprocess.DEVNULL, errors="replace")

    def wait(self):
        # The registry reaches its files when the server ends.
        run([self.server, "-w"], env=self.env, timeout=120)

    def stop(self):
        run([self.server, "-k"], env=self.env, timeout=60)
        self.wait()

    def user_dir(self):
        found = [d for d in glob.glob(os.path.join(self.prefix, "drive_c", "users", "*"))
                 if os.path.basename(d) != "Public" and os.path.isdir(os.path.join(d, "AppData"))]
        check("users in the prefix", len(found), 1)
        return found[0]

    def windows_path(self, path):
        rel = os.path.relpath(path, os.path.join(self.prefix, "drive_c"))
        return "C:\\" + rel.replace("/", "\\")

    def files(self):
        """Every file and folder of drive C: but the temporary ones, which
        Wine itself writes."""
        root = os.path.join(self.prefix, "drive_c")
        out = set()
        for top, dirs, files in os.walk(root):
            rel = os.path.relpath(top, root)
            if re.search(r"(^|/)(Temp|temp)(/|$)", rel):
                continue
            out.update(os.path.normpath(os.path.join(rel, n)) for n in dirs + files)
        # Windows Installer's own caches: made by its first use, kept for ever.
        return {p for p in out if not re.fullmatch(r"windows/Installer|users/[^/]+/AppData/Roaming/"
                                                   r"Microsoft/Installer", p)}

    def registry_mentions(self, word):
        self.wait()
        hits = []
        for name in ("system.reg", "user.reg"):
            for line in open(os.path.join(self.prefix, name), encoding="utf-8", errors="replace"):
                if word.lower() in line.lower():
                    hits.append(f"{name}: {line.strip()}")
        return hits

    def uninstall_entries(self):
        """The programs list's entries named Varnholt, as (key, DisplayVersion)."""
        entries = []
        for root in ("HKLM", "HKCU"):
            out = self("reg", "query", root + r"\Software\Microsoft\Windows\CurrentVersion\Uninstall",
                       "/s").stdout
            for block in re.split(r"\r?\n(?=HKEY_)", out):
                if re.search(r"DisplayName\s+REG_SZ\s+Varnholt\s*$", block, re.M):
                    version = re.search(r"DisplayVersion\s+REG_SZ\s+(\S+)", block)
                    entries.append((block.splitlines()[0].strip(), version and version.group(1)))
        return entries


def panel_shown(d):
    """The program's panel: a window named Varnholt on the screen, most of
    it the panel's blue."""
    ids = d.x("xdotool", "search", "--onlyvisible", "--name", "^Varnholt$", check=False).split()
    for wid in ids:
        # xwininfo's place: xdotool's counts the window manager's frame twice.
        info = d.x("xwininfo", "-id", wid)
        x, y, w, h = (int(re.search(key + r":\s+(-?\d+)", info).group(1)) for key in
                      ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        if w < 100 or h < 50:
            continue
        rows = d.pixels(x, y + h // 2, w, 1)
        if sum(p == PANEL_BLUE for p in rows[0]) > w // 2:
            return wid
    return None


def start_and_see_panel(wine, exe):
    with Desktop() as d:
        proc = d.spawn([wine.wine, wine.windows_path(exe)], env=dict(wine.env, DISPLAY=d.display),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def shown():
            if proc.poll() is not None:
                raise AssertionError(f"{exe} ended with {proc.returncode} before it showed its panel")
            return panel_shown(d)
        wait_for(f"the panel of {wine.windows_path(exe)}", shown, timeout=60)
        shot = os.environ.get("VARNHOLT_RELEASE_SHOT")
        if shot:
            d.screenshot(shot)
        wine.stop()
    print("the panel showed:", wine.windows_path(exe))


def zip_check(dist, version):
    path = artifact(dist, f"varnholt-{version}-windows-x64.zip")
    with zipfile.ZipFile(path) as z:
        check("the ZIP's files", sorted(z.namelist()),
              sorted(["varnholt.exe", README, "LICENSE.txt", *GUIDES, *GUIDE_IMAGES]))
        names = set(z.namelist())
        guide_check("the ZIP", lambda rel: z.read(rel) if rel in names else None)
        flagged = [i.filename for i in z.infolist() if i.flag_bits & 0x800]
        check("names marked UTF-8 in the ZIP", flagged, [README])
        readme = z.read(README)
        license_text = z.read("LICENSE.txt")
    check("the read-me's first bytes", readme[:3], b"\xef\xbb\xbf")
    text = readme[3:].decode("utf-8")  # raises if it is not UTF-8
    check("line ends other than CRLF in the read-me", len(re.findall(r"(?<!\r)\n", text)), 0)
    check("the read-me's first line", text.splitlines()[0], f"Varnholt {version}")
    if "スケール" not in text:
        raise AssertionError("the read-me holds no Japanese text")
    if "guide.ja.html" not in text or "docs/" in text:
        raise AssertionError("the read-me does not point to the guide beside it")
    check("line ends other than CRLF in LICENSE.txt",
          len(re.findall(rb"(?<!\r)\n", license_text)), 0)

    with tempfile.TemporaryDirectory(prefix="varnholt-zip-") as tmp:
        wine = Wine(tmp)
        try:
            folder = os.path.join(wine.user_dir(), "Downloads", f"varnholt-{version}-windows-x64")
            with zipfile.ZipFile(path) as z:
                z.extractall(folder)
            start_and_see_panel(wine, os.path.join(folder, "varnholt.exe"))
        finally:
            wine.stop()


def older_msi(build, version, tmp):
    """The same package with a lower version, as an earlier release was."""
    major, minor, *_ = (int(n) for n in version.split("."))
    older = f"{major}.{minor - 1}.0" if minor else f"{major - 1}.9.0"
    wxs = open(os.path.join(build, "windows", "packaging", "varnholt.wxs"), encoding="utf-8").read()
    wxs = re.sub(r'(<Product Id=")[^"]*', lambda m: m.group(1) + str(uuid.uuid4()).upper(), wxs)
    wxs = wxs.replace(f'Version="{version}"', f'Version="{older}"')
    source = os.path.join(tmp, "older.wxs")
    open(source, "w", encoding="utf-8").write(wxs)
    out = os.path.join(tmp, f"varnholt-{older}-windows-x64.msi")
    run(["wixl", "-a", "x64", "-o", out, source], cwd=os.path.join(build, "windows-files"), check=True)
    return out, older


def msi_check(dist, version, build):
    msi = artifact(dist, f"varnholt-{version}-windows-x64.msi")
    with tempfile.TemporaryDirectory(prefix="varnholt-msi-") as tmp:
        old_msi, old_version = older_msi(build, version, tmp)
        wine = Wine(tmp)
        try:
            user = wine.user_dir()
            exe = os.path.join(user, "AppData", "Local", "Programs", "Varnholt", "varnholt.exe")
            shortcut = os.path.join(user, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu",
                                    "Programs", "Varnholt.lnk")
            before = wine.files()

            def install(path, want_rc=0):
                res = wine("msiexec", "/i", "Z:" + path.replace("/", "\\"), "/qn")
                # A Unix exit status keeps the low 8 bits of Windows' code.
                check(f"msiexec /i {os.path.basename(path)}", res.returncode, want_rc % 256)

            install(old_msi)
            check("entries after the older version", [v for _, v in wine.uninstall_entries()], [old_version])
            install(msi)
            check("entries after the upgrade", [v for _, v in wine.uninstall_entries()], [version])
            guide_shortcut = os.path.join(os.path.dirname(shortcut), GUIDE_SHORTCUT)
            for path in (exe, shortcut, guide_shortcut):
                if not os.path.isfile(path):
                    raise AssertionError(f"not installed: {path}")
            # Installed again: nothing changes, no second entry.
            install(msi)
            check("entries after the same version again", [v for _, v in wine.uninstall_entries()], [version])
            # An older version over a newer one is refused and changes nothing.
            install(old_msi, want_rc=1603)  # ERROR_INSTALL_FAILURE: the launch condition
            check("entries after the refused downgrade", [v for _, v in wine.uninstall_entries()], [version])
            if not os.path.isfile(exe):
                raise AssertionError("the refused downgrade removed the program")
            for lnk, target in ((shortcut, r"programs\varnholt\varnholt.exe"),
                                (guide_shortcut, r"programs\varnholt\guide.ja.html")):
                link = open(lnk, "rb").read().lower()
                if target.encode() not in link and target.encode("utf-16-le") not in link:
                    raise AssertionError(f"{os.path.basename(lnk)} does not point to {target}")
            # The description a Japanese Windows shows, kept whole through the database.
            if SHORTCUT_TEXT.encode("utf-16-le") not in open(shortcut, "rb").read():
                raise AssertionError(f"the shortcut's description is not {SHORTCUT_TEXT!r}")
            guide_check("the installed folder", folder_reader(os.path.dirname(exe)))
            # The programs list's icon: Windows Installer keeps it for the product.
            icons = glob.glob(os.path.join(user, "AppData", "Roaming", "Microsoft", "Installer", "{*}",
                                           "varnholt.ico"))
            check("icons kept for the programs list", len(icons), 1)
            print("installed:", wine.windows_path(exe), "and", wine.windows_path(shortcut))

            start_and_see_panel(wine, exe)

            res = wine("msiexec", "/x", "Z:" + msi.replace("/", "\\"), "/qn")
            check("msiexec /x", res.returncode, 0)
            check("entries after the uninstall", wine.uninstall_entries(), [])
            check("files left or made by the package", sorted(wine.files() ^ before), [])
            check("the registry's mentions of Varnholt", wine.registry_mentions("varnholt"), [])
            print("uninstalled without a trace")
        finally:
            wine.stop()


# -- Debian -------------------------------------------------------------------

def installed(package):
    res = run(["dpkg-query", "-W", "-f=${Status}", package])
    return res.returncode == 0 and "ok installed" in res.stdout


def apt(*argv, cwd=None):
    res = run(["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=300", *argv], cwd=cwd,
              env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"), timeout=600)
    if res.returncode != 0:
        raise AssertionError(f"apt-get {' '.join(argv)} failed:\n{res.stdout[-3000:]}\n{res.stderr[-3000:]}")


def deb_check(dist, version):
    deb = artifact(dist, f"varnholt_{version}_*.deb")
    # lintian leaves a file of its own in TMPDIR on every run: main's, removed at the end.
    res = run(["lintian", "--fail-on", "error", "--tag-display-limit", "0", deb])
    print(res.stdout, end="")
    check("lintian's exit status", res.returncode, 0)
    with tempfile.TemporaryDirectory(prefix="varnholt-deb-") as tmp:
        run(["dpkg-deb", "-x", deb, tmp], check=True)
        for argv in (["desktop-file-validate", f"{tmp}/usr/share/applications/varnholt.desktop"],
                     ["appstreamcli", "validate", "--no-net",
                      *glob.glob(f"{tmp}/usr/share/metainfo/*.metainfo.xml")]):
            res = run(argv)
            if res.returncode != 0 or "error" in res.stdout.lower():
                raise AssertionError(f"{argv[0]}:\n{res.stdout}{res.stderr}")
        for path in ("usr/share/icons/hicolor/scalable/apps/varnholt.svg",
                     "usr/share/icons/hicolor/32x32/apps/varnholt.png", "usr/share/doc/varnholt/copyright"):
            if not os.path.isfile(os.path.join(tmp, path)):
                raise AssertionError(f"not in the package: /{path}")
        guide_check("/usr/share/doc/varnholt", folder_reader(f"{tmp}/usr/share/doc/varnholt"))
        man = run(["zcat", f"{tmp}/usr/share/man/man1/varnholt.1.gz"], check=True).stdout
        if "/usr/share/doc/varnholt/guide.ja.html" not in man:
            raise AssertionError("the manual page does not name the installed guide")
        start_unpacked(f"{tmp}/usr/bin/varnholt", version)
    recommends = run(["dpkg-deb", "-f", deb, "Recommends"], check=True).stdout
    if "fonts-ipafont-gothic" not in recommends:
        raise AssertionError(f"no Japanese font recommended: {recommends!r}")

    # What apt would do, without doing it: no lock taken, no cache written.
    res = run(["apt-get", "install", "--simulate", "-q", "-o", "Dir::Cache::pkgcache=",
               "-o", "Dir::Cache::srcpkgcache=", "./" + os.path.basename(deb)], cwd=os.path.dirname(deb))
    if res.returncode != 0 or not re.search(rf"^Inst varnholt \({re.escape(version)} ", res.stdout, re.M):
        raise AssertionError(f"apt-get install --simulate:\n{res.stdout[-3000:]}{res.stderr[-3000:]}")
    print("apt would install it:", ", ".join(re.findall(r"^Inst (\S+)", res.stdout, re.M)))


def start_unpacked(program, version):
    """The program from the unpacked package: the libraries it was built
    against, the --version and the panel."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    res = run([program, "--version"], env=env, timeout=20)
    check(f"{program} --version", (res.returncode, res.stdout), (0, f"Varnholt {version}\n"))
    from varnholt_ui import Program
    with Desktop() as d:
        Program(d, program)  # waits for the panel and its readiness text
    print("the unpacked program showed its panel")


def deb_install(dist, version):
    deb = artifact(dist, f"varnholt_{version}_*.deb")
    if os.geteuid() != 0:
        print("installing the package needs root: skipped")
        return SKIP
    if installed("varnholt"):
        raise AssertionError("varnholt is installed on this machine already; "
                             "this check installs and purges its own")
    files = []
    try:
        apt("install", "./" + os.path.basename(deb), cwd=os.path.dirname(deb))
        files = [f for f in run(["dpkg", "-L", "varnholt"], check=True).stdout.splitlines()
                 if os.path.isfile(f)]
        program = shutil.which("varnholt", path="/usr/local/bin:/usr/bin:/bin")
        check("varnholt on the path", program, "/usr/bin/varnholt")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        res = run(["varnholt", "--version"], env=env, timeout=20)
        check("varnholt --version", (res.returncode, res.stdout), (0, f"Varnholt {version}\n"))

        from varnholt_ui import Program
        with Desktop() as d:
            Program(d, program)  # waits for the panel and its readiness text
            print("the installed program showed its panel")
    finally:
        if installed("varnholt"):
            apt("purge", "varnholt")
    left = [f for f in files + ["/usr/share/doc/varnholt"] if os.path.lexists(f)]
    check("files of the package left after purge", left, [])
    check("the package's state after purge", run(["dpkg-query", "-W", "-f=${Status}", "varnholt"]).stdout
          .strip() in ("", "unknown ok not-installed"), True)
    print(f"installed, started and purged: {len(files)} files, none left")


def again(dist, build):
    """A second release from the same commit, in other folders, is the same
    byte for byte."""
    with tempfile.TemporaryDirectory(prefix="varnholt-again-") as tmp:
        env = dict(os.environ, VARNHOLT_DIST=f"{tmp}/dist", VARNHOLT_RELEASE_BUILD=f"{tmp}/build")
        res = run(["bash", os.path.join(SOURCES, "tools", "release.sh")], env=env, timeout=1200)
        if res.returncode != 0:
            raise AssertionError(f"the second release failed:\n{res.stdout[-3000:]}{res.stderr[-3000:]}")
        first = open(os.path.join(dist, "SHA256SUMS"), encoding="ascii").read()
        second = open(f"{tmp}/dist/SHA256SUMS", encoding="ascii").read()
        check("the second release's checksums", second, first)
    print("built again: the same files")


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    # A folder of the check's own for every temporary file, its tools' too.
    tmp = tempfile.mkdtemp(prefix="varnholt-release-")
    os.environ["TMPDIR"] = tempfile.tempdir = tmp
    try:
        return _main(argv)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def _main(argv):
    what, dist, version = argv[1], os.path.abspath(argv[2]), argv[3]
    if what == "names":
        names(dist, version)
    elif what == "zip":
        zip_check(dist, version)
    elif what == "msi":
        msi_check(dist, version, os.path.abspath(argv[4]))
    elif what == "deb":
        deb_check(dist, version)
    elif what == "deb-install":
        return deb_install(dist, version) or 0
    elif what == "again":
        again(dist, os.path.abspath(argv[4]))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
