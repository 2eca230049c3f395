#!/usr/bin/env python3
"""Balance figures of the shipped tables: earnings per hour at each stage and the time to each title.

Reads assets/CSVRoot/*.csv (or the folder given as the first argument) and prints the figures that
docs/balance.md quotes. Standard library only, so it runs on a bare Debian python3.

The player model is an active one: every unlocked plot always grows the best seed it may plant, and each
harvest-and-replant costs TAP_SECONDS of the player's attention on top of the growth time. Purchases are
chosen by payback (coins spent per extra coin earned a second), looking one bundle ahead so that a new
seed is weighed together with the land levels it needs. Estate items count by their online bonus, plus
PRESTIGE_WEIGHT for the title they bring closer. Sign-in, tasks, random events and offline earnings are
left out of the simulation and printed on their own.
"""
import csv
import math
import os
import sys

TAP_SECONDS = 3.0
PRESTIGE_WEIGHT = 2.5
VERBOSE = os.environ.get('BALANCE_VERBOSE') == '1'  # an estate step is worth this many times its bonus to a player who wants titles
START_COIN = 500
START_LANDS = [0, 0, 0, -1, -1, -1]
START_SEEDS = [0, -1, -1, -1, -1, -1, -1, -1]


def load(folder, name):
    with open(os.path.join(folder, name + '.csv'), encoding='utf-8', newline='') as f:
        rows = list(csv.reader(f))
    names = rows[0]
    out = []
    for r in rows[2:]:
        if not r or r[0] == '':
            continue
        rec = {}
        for i, n in enumerate(names):
            v = r[i] if i < len(r) else ''
            try:
                rec[n] = int(v)
            except ValueError:
                rec[n] = v
        out.append(rec)
    return out


def load_config(folder):
    with open(os.path.join(folder, 'CSVConfig.csv'), encoding='utf-8', newline='') as f:
        rows = list(csv.reader(f))
    col = rows[0].index('objectValue')
    return {r[0]: int(r[col]) for r in rows[2:] if r and r[0]}


class Tables:
    def __init__(self, folder):
        self.seeds = load(folder, 'CSVSeedBase')
        self.seed_lv = {}
        for r in load(folder, 'CSVSeedLvUp'):
            self.seed_lv.setdefault(r['seedId'], []).append(r)
        self.land = load(folder, 'CSVLandLvUp')
        self.house = load(folder, 'CSVHouse')
        self.car = load(folder, 'CSVCar')
        self.clothes = load(folder, 'CSVClothes')
        self.titles = load(folder, 'CSVHonourTitle')
        self.sign = load(folder, 'CSVSign')
        self.config = load_config(folder)
        for t in self.titles:
            i = t['id']
            t['prestige'] = self.house[i]['prestige'] + self.car[i]['prestige'] + self.clothes[i]['prestige']


class State:
    def __init__(self, tb):
        self.tb = tb
        self.coin = float(START_COIN)
        self.lands = list(START_LANDS)
        self.seeds = list(START_SEEDS)
        self.estate = {'house': 0, 'car': 0, 'clothes': 0}

    def copy(self):
        s = State(self.tb)
        s.coin = self.coin
        s.lands = list(self.lands)
        s.seeds = list(self.seeds)
        s.estate = dict(self.estate)
        return s

    def online(self):
        tb = self.tb
        return (tb.house[self.estate['house']]['onlineEarnings'] + tb.car[self.estate['car']]['onlineEarnings']
                + tb.clothes[self.estate['clothes']]['onlineEarnings'])

    def offline(self):
        tb = self.tb
        return (tb.house[self.estate['house']]['offlineEarnings'] + tb.car[self.estate['car']]['offlineEarnings']
                + tb.clothes[self.estate['clothes']]['offlineEarnings'])

    def prestige(self):
        tb = self.tb
        return (tb.house[self.estate['house']]['prestige'] + tb.car[self.estate['car']]['prestige']
                + tb.clothes[self.estate['clothes']]['prestige'])

    def seed_yield(self, s):
        rate = self.tb.seed_lv[s][self.seeds[s]]['yieldRate']
        return round((rate + 100) / 100 * self.tb.seeds[s]['yield'] * (self.online() + 100) / 100)

    def seed_time(self, s, land_lv):
        return round((self.tb.land[land_lv]['growthTimeRate'] + 100) / 100 * self.tb.seeds[s]['growthTime'])

    def best_seed(self, land_lv):
        best = None
        for s, lv in enumerate(self.seeds):
            if lv < 0 or self.tb.seeds[s]['landLimit'] > land_lv:
                continue
            if best is None or self.plot_rate(s, land_lv) > self.plot_rate(best, land_lv):
                best = s
        return best

    def plot_rate(self, s, land_lv):
        return self.seed_yield(s) / (self.seed_time(s, land_lv) + TAP_SECONDS)

    def rate(self):
        total = 0.0
        for lv in self.lands:
            if lv >= 0:
                s = self.best_seed(lv)
                if s is not None:
                    total += self.plot_rate(s, lv)
        return total


def bundles(st):
    """Each bundle is (label, list of purchases); a purchase is (kind, index)."""
    tb = st.tb
    out = []
    locked = [i for i, lv in enumerate(st.lands) if lv < 0]
    if locked:
        out.append(('unlock plot %d' % (locked[0] + 1), [('unlock', locked[0])]))
    for i, lv in enumerate(st.lands):
        # several levels at once: a single step may round to the same whole second
        for n in range(1, 4):
            if 0 <= lv and lv + n <= len(tb.land) - 1:
                out.append(('', [('land', i)] * n))
    nxt = next((s for s, lv in enumerate(st.seeds) if lv < 0), None)
    if nxt is not None:
        need = tb.seeds[nxt]['landLimit']
        for i, lv in enumerate(st.lands):
            if lv < 0:
                continue
            steps = [('land', i)] * max(0, need - lv)
            for k in range(len(tb.seed_lv[nxt])):
                out.append(('buy seed %d %s' % (nxt, tb.seeds[nxt]['name']), [('seed', nxt)] + steps + [('seedlv', nxt)] * k))
    for s, lv in enumerate(st.seeds):
        for n in range(1, 3):
            if 0 <= lv and lv + n <= len(tb.seed_lv[s]) - 1:
                out.append(('', [('seedlv', s)] * n))
    for k, table in (('house', tb.house), ('car', tb.car), ('clothes', tb.clothes)):
        if st.estate[k] < len(table) - 1:
            out.append(('', [(k, 0)]))
    return out


def price_and_apply(st, purchases):
    tb = st.tb
    cost = 0
    for kind, i in purchases:
        if kind == 'unlock':
            cost += tb.config['landUnlockCoin']
            st.lands[i] = 0
        elif kind == 'land':
            lv = st.lands[i]
            cost += tb.land[lv + 1]['upNeed'] - tb.land[lv]['upNeed']
            st.lands[i] = lv + 1
        elif kind == 'seed':
            cost += tb.seeds[i]['unLockPrice']
            st.seeds[i] = 0
        elif kind == 'seedlv':
            lv = st.seeds[i]
            cost += tb.seed_lv[i][lv + 1]['upNeed'] - tb.seed_lv[i][lv]['upNeed']
            st.seeds[i] = lv + 1
        else:
            table = {'house': tb.house, 'car': tb.car, 'clothes': tb.clothes}[kind]
            lv = st.estate[kind]
            cost += table[lv + 1]['upNeed'] - table[lv]['upNeed']
            st.estate[kind] = lv + 1
    return cost


def describe(tb, purchases):
    names = {'land': 'land %d up', 'seedlv': 'seed %d up', 'house': 'house up', 'car': 'car up',
             'clothes': 'clothes up', 'seed': 'buy seed %d', 'unlock': 'unlock %d'}
    return ' '.join(names[k].replace('%d', str(i)) for k, i in purchases)


def simulate(tb, limit_hours=2000):
    st = State(tb)
    t = 0.0
    log = []
    title_at = {0: 0.0}
    reached = set()
    while t < limit_hours * 3600:
        base = st.rate()
        best = None
        for label, purchases in bundles(st):
            trial = st.copy()
            cost = price_and_apply(trial, purchases)
            gain = trial.rate() - base
            if purchases[0][0] in ('house', 'car', 'clothes'):
                gain *= PRESTIGE_WEIGHT
            if gain <= 0 or cost <= 0:
                continue
            score = cost / gain
            if best is None or score < best[0]:
                best = (score, label, purchases, cost)
        if best is None:
            break
        _, label, purchases, cost = best
        if st.coin < cost:
            t += (cost - st.coin) / base
            st.coin = cost
        before = st.prestige()
        price_and_apply(st, purchases)
        st.coin -= cost
        if label or VERBOSE:
            log.append((t, label or describe(tb, purchases), st.rate() * 3600))
        after = st.prestige()
        for title in tb.titles:
            if before < title['prestige'] <= after:
                title_at[title['id']] = t
                log.append((t, 'title %d %s' % (title['id'] + 1, title['name']), st.rate() * 3600))
        for key, done in (('all plots at the top land level', all(lv == len(tb.land) - 1 for lv in st.lands)),
                          ('best seed at its top level', st.seeds[-1] == len(tb.seed_lv[len(st.seeds) - 1]) - 1),
                          ('house, car and clothes at their top levels', st.estate['house'] == len(tb.house) - 1
                           and st.estate['car'] == len(tb.car) - 1
                           and st.estate['clothes'] == len(tb.clothes) - 1)):
            if done and key not in reached:
                reached.add(key)
                log.append((t, key, st.rate() * 3600))
        if len(reached) == 3:
            break
    return log, title_at, st


def hours(sec):
    if sec < 3600:
        return '%.0f min' % (sec / 60)
    return '%.1f h' % (sec / 3600)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'assets', 'CSVRoot')
    tb = Tables(folder)

    print('## Coins per hour of one plot (no estate bonus, %g s per harvest for the tap and replant)' % TAP_SECONDS)
    print('| seed | lowest land level (shown) | growth s | yield | level 0 on lowest land '
          '| level 0 on top land | top seed level on top land |')
    print('|---|---|---|---|---|---|---|')
    top = len(tb.land) - 1
    for s in tb.seeds:
        sid = s['id']
        st = State(tb)
        st.seeds = [0] * len(st.seeds)
        lo = st.plot_rate(sid, s['landLimit']) * 3600
        hi = st.plot_rate(sid, top) * 3600
        st.seeds[sid] = len(tb.seed_lv[sid]) - 1
        mx = st.plot_rate(sid, top) * 3600
        print('| %d %s | %d | %d | %d | %.0f | %.0f | %.0f |' % (
            sid, s['name'], s['landLimit'] + 1, s['growthTime'], s['yield'], lo, hi, mx))

    log, title_at, st = simulate(tb)
    print()
    print('## Simulated active player')
    print('| play time | step | coins per hour afterwards (all plots) |')
    print('|---|---|---|')
    for t, label, per_hour in log:
        print('| %s | %s | %.0f |' % (hours(t), label, per_hour))
    print()
    print('## Honour titles')
    print('| title | prestige needed | reached after |')
    print('|---|---|---|')
    for title in tb.titles:
        at = title_at.get(title['id'])
        print('| %d %s | %d | %s |' % (title['id'] + 1, title['name'], title['prestige'],
                                       hours(at) if at is not None else 'not reached'))
    c = tb.config
    print()
    print('## Offline earnings and sign-in')
    per_hour = 60 // c['offlineInterval'] * c['offlineBase']
    print('%d coins per %d minutes, %d an hour; cap %d (%.1f h away); estate offline bonus up to +%d%%' % (
        c['offlineBase'], c['offlineInterval'], per_hour, c['OfflineMaxCoin'],
        c['OfflineMaxCoin'] / per_hour,
        tb.house[-1]['offlineEarnings'] + tb.car[-1]['offlineEarnings'] + tb.clothes[-1]['offlineEarnings']))
    print('seven sign-in days pay %d coins in all' % sum(int(r['reward'].split(':')[1]) for r in tb.sign))


if __name__ == '__main__':
    main()
