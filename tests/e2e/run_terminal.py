#!/usr/bin/env python3
"""End-to-end checks of the usage prompt with and without a terminal.

    run_terminal.py PROGRAM case TERMINAL_CASE_PATH_WITHOUT_SUFFIX
    run_terminal.py PROGRAM SCENARIO FULL_USAGE_GOLDEN

A case (NAME.args one argument a line, NAME.keys what is typed, NAME.out the whole expected output) runs with
standard input and standard output on one pseudo-terminal: the program must wait at the prompt before the
keys are typed, then its output must be NAME.out byte for byte (the terminal neither echoes the keys nor
changes the line ends). The scenarios run the usage text where nobody can answer the prompt; it must then
end at once with both pages, FULL_USAGE_GOLDEN:
    stdin_terminal  standard input a terminal, standard output a file
    empty_pipe      standard input a pipe that stays open and empty
    dev_zero        standard input /dev/zero
    while_read      inside a `while read` loop, whose input must reach the loop whole
"""
import os
import pty
import select
import subprocess
import sys
import tempfile
import termios
import time

TIMEOUT = 10.0  # seconds; the program answers in milliseconds


def fail(text):
    print(text)
    sys.exit(1)


def quiet_terminal():
    """A pseudo-terminal that neither echoes input nor turns LF into CR LF on output."""
    master, slave = pty.openpty()
    attrs = termios.tcgetattr(slave)
    attrs[1] &= ~termios.OPOST
    attrs[3] &= ~(termios.ECHO | termios.ECHONL)
    termios.tcsetattr(slave, termios.TCSANOW, attrs)
    return master, slave


def read_available(master, seconds):
    """What the program writes to the terminal within the given time, until it closes the terminal."""
    data = b''
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        ready, _, _ = select.select([master], [], [], max(0.0, end - time.monotonic()))
        if not ready:
            break
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the program has ended and closed its side
            break
        if not chunk:
            break
        data += chunk
    return data


def wait_for(process):
    try:
        return process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        fail('the program was still waiting after %.0f s' % TIMEOUT)


def read_args(path):
    with open(path, encoding='latin-1') as f:
        return f.read().splitlines()


def check_output(actual, expected_path, what):
    with open(expected_path, 'rb') as f:
        expected = f.read()
    if actual != expected:
        fail('%s: output differs from %s\n expected %r\n actual   %r' % (what, expected_path, expected[-200:],
                                                                      actual[-200:]))


def terminal_case(program, case):
    args = read_args(case + '.args')
    with open(case + '.keys', 'rb') as f:
        keys = f.read()
    master, slave = quiet_terminal()
    process = subprocess.Popen([program] + args, stdin=slave, stdout=slave, stderr=subprocess.DEVNULL)
    os.close(slave)
    # Nothing typed yet: the program shows page one and waits.
    before = read_available(master, 0.5)
    if process.poll() is not None:
        fail('the program did not wait at the prompt (exit code %d)' % process.returncode)
    os.write(master, keys)
    after = read_available(master, TIMEOUT)
    code = wait_for(process)
    os.close(master)
    check_output(before + after, case + '.out', os.path.basename(case))
    if code != 0:
        fail('exit code %d, expected 0' % code)


def scenario(program, name, full_usage):
    with tempfile.TemporaryFile() as out:
        if name == 'stdin_terminal':
            master, slave = quiet_terminal()
            process = subprocess.Popen([program, 'K9'], stdin=slave, stdout=out, stderr=subprocess.DEVNULL)
            os.close(slave)
            code = wait_for(process)
            os.close(master)
            expected_prefix = b'The /K parameter is outside [1..5]\r\n'
        elif name == 'empty_pipe':
            process = subprocess.Popen([program, 'C', 'C44'], stdin=subprocess.PIPE, stdout=out,
                                       stderr=subprocess.DEVNULL)
            code = wait_for(process)
            process.stdin.close()
            expected_prefix = b'The /C parameter (planet number) is outside [0..10]\r\n'
        elif name == 'dev_zero':
            with open('/dev/zero', 'rb') as zero:
                process = subprocess.Popen([program, '?'], stdin=zero, stdout=out, stderr=subprocess.DEVNULL)
                code = wait_for(process)
            expected_prefix = b''
        elif name == 'while_read':
            script = 'while read line; do "$0" K9 > /dev/null; echo "$line"; done'
            process = subprocess.Popen(['bash', '-c', script, program], stdin=subprocess.PIPE, stdout=out)
            process.stdin.write(b'first\nsecond\nthird\n')
            process.stdin.close()
            code = wait_for(process)
            out.seek(0)
            if out.read() != b'first\nsecond\nthird\n':
                out.seek(0)
                fail('the loop lost its input: %r' % out.read())
            return
        else:
            fail('unknown scenario ' + name)
        out.seek(0)
        actual = out.read()
    with open(full_usage, 'rb') as f:
        expected = expected_prefix + f.read()
    if actual != expected:
        fail('%s: expected the message and both pages\n expected %r\n actual   %r' % (name, expected[-200:],
                                                                                   actual[-200:]))
    if code != 0:
        fail('%s: exit code %d, expected 0' % (name, code))


def main():
    if len(sys.argv) == 4 and sys.argv[2] == 'case':
        terminal_case(sys.argv[1], sys.argv[3])
    elif len(sys.argv) == 4:
        scenario(sys.argv[1], sys.argv[2], sys.argv[3])
    else:
        fail(__doc__)


main()
