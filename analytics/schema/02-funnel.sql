-- The funnel, kept up to date as events arrive: for every installation the first moment of each
-- step. The view sees every inserted row, a re-sent one too, but a minimum does not change when a
-- row comes twice.
--   1 first_start      the first lab opened
--   2 first_launch     the first rocket launched
--   3 strike_10        the tenth rocket launched (each launch ends in a strike on the map)
--   5 laboratory_2     "Laboratory 2" opened
-- Step 4 (the first laboratory taken) has no event of its own in the game's catalogue; simulated
-- cohorts add it from the bot's own log (table bot_milestones, 03-bot-milestones.sql).
CREATE TABLE IF NOT EXISTS missile_base.funnel_steps
(
    installation_id String,
    step UInt8,
    first_ms AggregateFunction(min, UInt64)
)
ENGINE = AggregatingMergeTree()
ORDER BY (installation_id, step);

CREATE MATERIALIZED VIEW IF NOT EXISTS missile_base.funnel_steps_mv TO missile_base.funnel_steps
AS SELECT
    installation_id,
    multiIf(
        event = 'open_lab' AND visitParamExtractString(params, 'lab_name') = 'Laboratory 2', 5,
        event = 'open_lab', 1,
        event = 'first_rocket_launch', 2,
        event = 'rocket_launch' AND visitParamExtractInt(params, 'rocket_launches_amount') >= 10, 3,
        0) AS step,
    minState(time_ms) AS first_ms
FROM missile_base.events
WHERE step > 0
GROUP BY installation_id, step;
